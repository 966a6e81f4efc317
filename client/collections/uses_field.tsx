import { useTranslation } from 'react-i18next';
import { USES, type Use } from '../endpoints/collections';

// Uses in their fixed order; "reference" only for system administrators.
export function UsesField({ value, onChange, may_set_reference }: { value: Use[]; onChange: (uses: Use[]) => void; may_set_reference: boolean }) {
  const { t } = useTranslation();
  const toggle = (use: Use, on: boolean) => onChange(USES.filter((u) => (u === use ? on : value.includes(u))));
  return (
    <fieldset className="uses-field">
      <legend>{t('uses.title')}</legend>
      {USES.map((use) => {
        const locked = use === 'reference' && !may_set_reference;
        return (
          <label key={use} className="check" title={locked ? t('uses.referenceSysadminOnly') : undefined}>
            <input type="checkbox" checked={value.includes(use)} disabled={locked} onChange={(event) => toggle(use, event.target.checked)} />
            {t(`uses.use_${use}`)}
          </label>
        );
      })}
      <p className="hint">{t('uses.zoneHint')}</p>
    </fieldset>
  );
}
