import { Button, Checkbox, Popover, Stack, Text } from '@mantine/core';
import { IconColumns } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { OPTIONAL_COLUMNS, type Column } from './game_columns';
import { COLUMN_HEADINGS } from './game_table';

export function ColumnPicker({ enabled, onChange }: { enabled: Column[]; onChange: (columns: Column[]) => void }) {
  const { t } = useTranslation();
  return (
    <Popover position="bottom-end" shadow="md" width={240}>
      <Popover.Target>
        <Button variant="default" leftSection={<IconColumns size={18} />}>
          {t('collection.columns')}
        </Button>
      </Popover.Target>
      <Popover.Dropdown>
        <Stack gap={8}>
          {OPTIONAL_COLUMNS.map((column) => (
            <Checkbox
              key={column}
              size="sm"
              label={t(COLUMN_HEADINGS[column])}
              checked={enabled.includes(column)}
              onChange={(event) => onChange(OPTIONAL_COLUMNS.filter((c) => (c === column ? event.currentTarget.checked : enabled.includes(c))))}
            />
          ))}
          <Text size="xs" c="dimmed">
            {t('collection.colEmptyHint')}
          </Text>
        </Stack>
      </Popover.Dropdown>
    </Popover>
  );
}
