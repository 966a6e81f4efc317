import { Badge, Group, Text } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { task_move_cell } from './task_move_cell';
import type { RepertoireTask } from './task_types';

// A task's move, what the repertoire gives instead, how often it came up and how many lines failed.
export function TaskMoveText({ task }: { task: RepertoireTask }) {
  const { t } = useTranslation();
  const cell = task_move_cell(task);
  return (
    <Group gap={6} wrap="nowrap" className="task-move">
      {cell.dismissed && (
        <Badge size="xs" color="gray" variant="light">
          {t('repertoire.dismissed')}
        </Badge>
      )}
      {cell.move && <Text span size="sm" fw={600}>{cell.move}</Text>}
      {cell.instead_of && (
        <Text span size="sm" c="dimmed">
          {t('repertoire.insteadOf')} {cell.instead_of}
        </Text>
      )}
      {cell.count !== null && (
        <Badge size="xs" variant="light" title={t('repertoire.countHint')}>
          ×{cell.count}
        </Badge>
      )}
      {cell.failed_lines !== null && (
        <Text span size="sm">
          {t('repertoire.failedLines')}: {cell.failed_lines}
        </Text>
      )}
    </Group>
  );
}
