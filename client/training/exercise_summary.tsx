import { Button, Group, Stack, Text, Title, UnstyledButton } from '@mantine/core';
import { IconCheck, IconX } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { result_counts, type ExerciseResult } from './exercise_results';

const name_of = (result: ExerciseResult) => [result.white, result.black].filter(Boolean).join(' – ');

export interface SummaryProps {
  results: ExerciseResult[];
  test: boolean;
  strategy: boolean;
  attempt_waiting: boolean;
  on_open: (game_id: string) => void;
  on_again: () => void;
  on_back: () => void;
}

// The end of a session, or of a test with a way into each solution.
export function ExerciseSummary({ results, test, strategy, attempt_waiting, on_open, on_again, on_back }: SummaryProps) {
  const { t } = useTranslation();
  const counts = result_counts(results);
  return (
    <Stack p="md" gap="sm" maw={640} data-state="finished" data-testid="exercise-summary">
      <Title order={3}>{t(test ? 'endgames.testResult' : 'endgames.completed')}</Title>
      <Text>{t(test ? 'endgames.testSolved' : 'endgames.gotRight', { ok: counts.ok, total: counts.total, pct: counts.pct })}</Text>
      <Group gap="lg">
        <Text c="green">{strategy ? `${t('endgames.knewIt')}: ${counts.ok}` : t('training.correctCount', { count: counts.ok })}</Text>
        <Text c="red">{strategy ? `${t('endgames.didntKnow')}: ${counts.failed}` : t('training.wrongCount', { count: counts.failed })}</Text>
      </Group>
      {attempt_waiting && (
        <Text size="sm" c="yellow" role="status">
          {t('training.attemptWaiting')}
        </Text>
      )}
      {test && <Text size="sm">{t('endgames.clickToSee')}</Text>}
      <Stack gap={4} component="ul" className="exercise-results">
        {results.map((result, i) => {
          const name = name_of(result) || t('endgames.exerciseN', { n: i + 1 });
          return (
            <Group key={result.gameId} gap="xs" component="li" data-success={result.success}>
              {result.success ? <IconCheck size={16} color="var(--mantine-color-green-6)" aria-label="✓" /> : <IconX size={16} color="var(--mantine-color-red-6)" aria-label="✗" />}
              {test ? (
                <UnstyledButton onClick={() => on_open(result.gameId)}>
                  {name} · <Text span c="blue">{t('endgames.solution')}</Text>
                </UnstyledButton>
              ) : (
                <Text size="sm">
                  {name}
                  {result.solvedOnAttempt !== null
                    ? ` · ${t('endgames.solvedOnAttempt', { n: result.solvedOnAttempt })}`
                    : !result.success && result.failedAtSan
                      ? ` · ${result.userPlayedSan ?? '?'} ≠ ${result.failedAtSan}`
                      : ''}
                </Text>
              )}
            </Group>
          );
        })}
      </Stack>
      <Group>
        <Button onClick={on_again}>{t(test ? 'endgames.repeatTest' : 'endgames.anotherSession')}</Button>
        <Button variant="default" onClick={on_back}>
          {t(test ? 'endgames.backToCollection' : 'training.backToDashboard')}
        </Button>
      </Group>
    </Stack>
  );
}
