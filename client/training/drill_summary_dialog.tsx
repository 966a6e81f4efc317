import { Alert, Button, Group, Progress, Stack, Text } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { Modal } from '../ui/modal';

export interface DrillSummaryProps {
  summary: { success: boolean; trained: number; total: number };
  correct: number;
  wrong: number;
  attempt_waiting: boolean;
  back_label: string;
  on_repeat: () => void;
  on_next: (() => void) | null;
  // A review closes its task and goes back to the task list.
  on_done: (() => void) | null;
  on_review: () => void;
  on_back: () => void;
}

// The end of a run: what was trained, and where to go from here.
export function DrillSummaryDialog({ summary, correct, wrong, attempt_waiting, back_label, on_repeat, on_next, on_done, on_review, on_back }: DrillSummaryProps) {
  const { t } = useTranslation();
  const { trained, total } = summary;
  const complete = total > 0 && trained >= total;
  const pct = total > 0 ? Math.round((trained / total) * 100) : 0;
  const text = complete
    ? summary.success
      ? t('training.completedClean')
      : t('training.completedWithErrors', { count: wrong })
    : [t('training.trainedOf', { done: trained, total }), wrong > 0 ? t('training.sessionEndedErrors', { count: wrong }) : ''].join(' ').trim();
  return (
    <Modal title={t(complete ? 'training.gameCompleted' : 'training.sessionEnded')} on_close={on_review}>
      <Stack gap="sm" data-testid="drill-summary">
        <Text>{text}</Text>
        <Group gap="lg">
          <Text c="green">{t('training.correctCount', { count: correct })}</Text>
          <Text c="red">{t('training.wrongCount', { count: wrong })}</Text>
        </Group>
        <Text size="sm">
          {t('training.linesTrained')}: {t('training.linesProgress', { done: trained, total, pct })}
        </Text>
        <Progress value={pct} aria-hidden />
        {attempt_waiting && (
          <Alert variant="light" color="yellow" role="status">
            {t('training.attemptWaiting')}
          </Alert>
        )}
        <Stack gap="xs" mt="sm">
          <Button onClick={on_repeat}>{t('training.repeatGame')}</Button>
          {on_done && (
            <Button variant="light" onClick={on_done}>
              {t('training.markDoneBack')}
            </Button>
          )}
          {on_next && (
            <Button variant="light" onClick={on_next}>
              {t('training.nextGame')}
            </Button>
          )}
          <Button variant="default" onClick={on_review}>
            {t('training.reviewLine')}
          </Button>
          <Button variant="subtle" onClick={on_back}>
            {back_label}
          </Button>
        </Stack>
      </Stack>
    </Modal>
  );
}
