import { Badge, Group, Progress, Stack, Text } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import type { GameHeader } from '../game/game_types';

export interface HeaderCounts {
  current: number;
  total: number;
  ok: number;
  failed: number;
}

// Where the session is, how it goes, and what the user plays.
export interface HeaderProps {
  counts: HeaderCounts;
  test: boolean;
  strategy: boolean;
  game: GameHeader;
  solver: 'white' | 'black';
  // An answer not yet accepted by the server: it is kept and sent again.
  attempt_waiting: boolean;
}

export function ExerciseHeader({ counts, test, strategy, game, solver, attempt_waiting }: HeaderProps) {
  const { t } = useTranslation();
  const players = [game.white, game.black].filter(Boolean).join(' – ');
  return (
    <Stack gap={4} data-testid="exercise-header">
      <Group justify="space-between">
        <Text fw={600}>{t('endgames.exerciseOf', { current: counts.current, total: counts.total })}</Text>
        {test ? (
          <Badge color="orange">{t('endgames.test')}</Badge>
        ) : (
          <Group gap="sm">
            <Text size="sm" c="green" data-testid="exercise-ok">
              {strategy ? `${t('endgames.knewIt')}: ${counts.ok}` : t('training.correctCount', { count: counts.ok })}
            </Text>
            <Text size="sm" c="red" data-testid="exercise-failed">
              {strategy ? `${t('endgames.didntKnow')}: ${counts.failed}` : t('training.wrongCount', { count: counts.failed })}
            </Text>
          </Group>
        )}
      </Group>
      <Progress value={counts.total > 0 ? ((counts.current - 1) * 100) / counts.total : 0} aria-hidden />
      <Text size="sm">
        {t('training.youPlay')}: {t(solver === 'white' ? 'gameHeader.white' : 'gameHeader.black')}
      </Text>
      {(players || game.eco) && (
        <Text size="sm" c="dimmed">
          {[players, game.eco].filter(Boolean).join(' · ')}
        </Text>
      )}
      {attempt_waiting && (
        <Text size="sm" c="yellow" role="status">
          {t('training.attemptWaiting')}
        </Text>
      )}
    </Stack>
  );
}
