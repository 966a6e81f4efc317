import { useTranslation } from 'react-i18next';
import { OPTIONAL_COLUMNS, type Column } from './game_columns';
import { COLUMN_HEADINGS } from './game_table';

export function ColumnPicker({ enabled, onChange }: { enabled: Column[]; onChange: (columns: Column[]) => void }) {
  const { t } = useTranslation();
  return (
    <details className="column-picker">
      <summary>{t('collection.columns')}</summary>
      <div className="menu">
        {OPTIONAL_COLUMNS.map((column) => (
          <label key={column} className="check">
            <input
              type="checkbox"
              checked={enabled.includes(column)}
              onChange={(event) => onChange(OPTIONAL_COLUMNS.filter((c) => (c === column ? event.target.checked : enabled.includes(c))))}
            />
            {t(COLUMN_HEADINGS[column])}
          </label>
        ))}
        <p className="hint">{t('collection.colEmptyHint')}</p>
      </div>
    </details>
  );
}
