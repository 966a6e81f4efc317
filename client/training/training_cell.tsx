import { Button, Group, Progress, Text, Tooltip, UnstyledButton } from '@mantine/core';
import { IconClock, IconPlayerPlay } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import type { GameStatus } from './game_status';
import type { TrainingState } from './training_types';
import './training_cell.css';

const DOT: Record<TrainingState, string> = {
  mastered: 'var(--mantine-color-teal-6)',
  learning: 'var(--mantine-color-yellow-6)',
  new: 'var(--mantine-color-gray-5)',
};

// A game's training status in its collection's list; `to` is the drill the cell opens.
export function TrainingCell({ status, to }: { status: GameStatus; to: string }) {
  const { t, i18n } = useTranslation();
  if (status.kind === 'untrained') {
    return (
      <Button component={Link} to={to} size="compact-xs" variant="subtle" leftSection={<IconPlayerPlay size={12} />}>
        {t('training.start')}
      </Button>
    );
  }
  if (status.kind === 'excluded') {
    return (
      <Text size="sm" fs="italic" c="dimmed">
        {t('training.excluded')}
      </Text>
    );
  }
  const tip = [
    status.accuracy && t('training.moveAccuracy', { pct: status.accuracy.pct, ok: status.accuracy.ok, total: status.accuracy.total }),
    t('training.attempts', { count: status.attempts }),
    t('training.nextReview', { date: new Intl.DateTimeFormat(i18n.language, { dateStyle: 'medium' }).format(new Date(status.dueDate)) }),
  ]
    .filter(Boolean)
    .join(' · ');
  return (
    <Tooltip label={tip} multiline maw={320}>
      <UnstyledButton component={Link} to={to} className="training-cell" data-state={status.state}>
        <Group gap={6} wrap="nowrap">
          <span className="training-dot" style={{ background: DOT[status.state] }} role="img" aria-label={t(`training.state_${status.state}`)} />
          <span>{status.percent === null ? '—' : `${status.percent}%`}</span>
          {status.lines && status.percent !== null && <Progress value={status.percent} size="xs" w={32} aria-hidden />}
          {status.due && <IconClock size={14} role="img" aria-label={t('training.due')} />}
        </Group>
      </UnstyledButton>
    </Tooltip>
  );
}
