import { Alert, Badge, Button, Group, Progress, Stack, Switch, Text, Title } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { move_label } from '../chess/move_numbers';
import type { MoveNode } from '../game/game_types';
import type { DrillRun } from './drill_run';
import type { TrainingRecord } from './training_types';

export interface DrillControls {
  show_move: (() => void) | null;
  finish: (() => void) | null;
  start_over: () => void;
  change_start: (() => void) | null;
  switch_side: () => void;
  see_summary: (() => void) | null;
  // Editors only: the game editor, with a way back here.
  edit: (() => void) | null;
}

export interface DrillSidePanelProps {
  run: DrillRun;
  // The moves the notation shows: the line so far, or the one just finished.
  line: MoveNode[];
  move_progress: { current: number; total: number } | null;
  record: TrainingRecord | null;
  controls: DrillControls;
  exclusion: { excluded: boolean; toggle: () => void; skip: () => void; no_other: boolean };
}

const percent = (done: number, total: number) => (total > 0 ? Math.round((done / total) * 100) : 0);

// Beside the board: where the run is, what the last move earned, the line with its comments, the record.
export function DrillSidePanel({ run, line, move_progress, record, controls, exclusion }: DrillSidePanelProps) {
  const { t, i18n } = useTranslation();
  const total = run.leaf_set.size;
  const done = total - [...run.unvisited].filter((leaf) => run.leaf_set.has(leaf)).length;
  const current_line = run.generation === 0 ? 0 : Math.min(done + 1, total);
  const feedback = run.feedback;
  return (
    <Stack gap="sm" className="drill-panel">
      <Stack gap={4}>
        <Text fw={600} data-testid="drill-line">
          {t('training.lineOf', { current: current_line, total })}
        </Text>
        <Progress value={percent(done, total)} aria-hidden />
        {move_progress && <Text size="sm">{t('training.moveOf', move_progress)}</Text>}
        <Group gap="lg">
          <Text c="green" data-testid="drill-correct">
            {t('training.correctCount', { count: run.correct })}
          </Text>
          <Text c="red" data-testid="drill-wrong">
            {t('training.wrongCount', { count: run.wrong })}
          </Text>
        </Group>
      </Stack>
      <div role="status" aria-live="polite" className="drill-feedback" data-testid="drill-feedback">
        {feedback && (
          <Alert variant="light" color={feedback.tone === 'bad' ? 'red' : feedback.tone === 'good' ? 'green' : 'blue'} py="xs">
            {'expected' in feedback ? t(feedback.key, { expected: feedback.expected }) : t(feedback.key)}
          </Alert>
        )}
        {run.notice && (
          <Alert variant="light" color="yellow" py="xs">
            {t('training.alternativeDone', { expected: run.notice })}
          </Alert>
        )}
        {!feedback && run.previous_line && <Text size="sm" c="dimmed">{t('training.previousLine')}</Text>}
      </div>
      <Group gap="xs">
        {controls.show_move && (
          <Button size="xs" variant="light" onClick={controls.show_move}>
            {t('training.showMove')}
          </Button>
        )}
        {controls.finish && (
          <Button size="xs" variant="default" title={t('training.finishHint')} onClick={controls.finish}>
            {t('training.finish')}
          </Button>
        )}
        {controls.see_summary && (
          <Button size="xs" onClick={controls.see_summary}>
            {t('training.seeSummary')}
          </Button>
        )}
        <Button size="xs" variant="subtle" onClick={controls.start_over}>
          {t('training.startGameOver')}
        </Button>
        {controls.change_start && (
          <Button size="xs" variant="subtle" onClick={controls.change_start}>
            {t('training.changeStart')}
          </Button>
        )}
        <Button size="xs" variant="subtle" onClick={controls.switch_side}>
          {t('training.switchSide')}
        </Button>
        {controls.edit && (
          <Button size="xs" variant="subtle" onClick={controls.edit}>
            {t('training.editGame')}
          </Button>
        )}
      </Group>
      <Stack gap={4}>
        <Title order={4}>{t('training.movesAndComments')}</Title>
        {line.length === 0 ? (
          <Text size="sm" c="dimmed">
            {t('training.commentsAppear')}
          </Text>
        ) : (
          <div className="drill-notation" data-testid="drill-notation">
            {line.map((node) => (
              <span key={node.id} className="drill-move">
                {node.commentBefore && <em>{node.commentBefore} </em>}
                <strong>{move_label(node, 'san')}</strong>
                {node.commentAfter && <em> {node.commentAfter}</em>}{' '}
              </span>
            ))}
          </div>
        )}
      </Stack>
      {record && (
        <Stack gap={4}>
          <Group gap="xs">
            <Title order={4}>{t('training.history')}</Title>
            <Badge variant="light">{t(`training.state_${record.state}`)}</Badge>
          </Group>
          <Text size="sm">{t('training.attempts', { count: record.attempts })}</Text>
          {record.totalCorrectMoves + record.totalWrongMoves > 0 && (
            <Text size="sm">
              {t('training.moveAccuracy', {
                pct: percent(record.totalCorrectMoves, record.totalCorrectMoves + record.totalWrongMoves),
                ok: record.totalCorrectMoves,
                total: record.totalCorrectMoves + record.totalWrongMoves,
              })}
            </Text>
          )}
          <Text size="sm">{t('training.nextReview', { date: new Date(record.dueDate).toLocaleDateString(i18n.language) })}</Text>
        </Stack>
      )}
      <Stack gap={4}>
        <Switch checked={exclusion.excluded} onChange={exclusion.toggle} label={t('training.markExcluded')} description={t('training.markExcludedHint')} />
        {exclusion.excluded && (
          <Group>
            <Button size="xs" variant="light" onClick={exclusion.skip}>
              {t('training.skipToNext')}
            </Button>
          </Group>
        )}
        {exclusion.no_other && <Text size="sm">{t('training.noOtherGame')}</Text>}
      </Stack>
    </Stack>
  );
}
