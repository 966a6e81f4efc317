import { Checkbox, Fieldset, SimpleGrid, Text, Tooltip } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { USES, type Use } from '../endpoints/collections';

// Uses in their fixed order; "reference" only for system administrators.
export function UsesField({ value, onChange, may_set_reference }: { value: Use[]; onChange: (uses: Use[]) => void; may_set_reference: boolean }) {
  const { t } = useTranslation();
  const toggle = (use: Use, on: boolean) => onChange(USES.filter((u) => (u === use ? on : value.includes(u))));
  return (
    <Fieldset legend={t('uses.title')} p="sm">
      <SimpleGrid cols={2} spacing="xs" verticalSpacing={6}>
        {USES.map((use) => {
          const locked = use === 'reference' && !may_set_reference;
          const box = <Checkbox label={t(`uses.use_${use}`)} checked={value.includes(use)} disabled={locked} onChange={(event) => toggle(use, event.currentTarget.checked)} />;
          return locked ? (
            <Tooltip key={use} label={t('uses.referenceSysadminOnly')}>
              <div>{box}</div>
            </Tooltip>
          ) : (
            <div key={use}>{box}</div>
          );
        })}
      </SimpleGrid>
      <Text size="xs" c="dimmed" mt="xs">
        {t('uses.zoneHint')}
      </Text>
    </Fieldset>
  );
}
