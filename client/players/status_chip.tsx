import { Badge } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import type { RowStatus } from './coverage_rows';

const COLOURS: Record<RowStatus, string> = { covered: 'green', gap: 'red', end: 'yellow', open: 'gray' };

export function StatusChip({ status }: { status: RowStatus }) {
  const { t } = useTranslation();
  return (
    <Badge size="sm" variant="light" color={COLOURS[status]}>
      {t(`prepSummary.${status}`)}
    </Badge>
  );
}
