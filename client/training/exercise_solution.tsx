import { Button, Group, Stack, Text, Title } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { position } from '../chess/board_moves';
import type { MoveNode } from '../game/game_types';
import { DrillMoves } from './drill_moves';
import type { ExerciseLine } from './exercise_solve';

// What the solution view shows; kept in a saved run so a detour comes back to it.
export interface SolutionReview {
  ok: boolean;
  // The step of the failed move; its expected move is drawn there.
  failIdx: number | null;
  // Moves of the main line shown on the board.
  viewIdx: number;
  feedback: string;
  // The user's own mating move and the position it made, shown instead while `own` is set.
  played: { san: string; fen: string } | null;
  own: boolean;
}

export const view_fen = (line: ExerciseLine, review: SolutionReview): string => (review.own && review.played ? review.played.fen : line.fens[review.viewIdx]!);

export const view_node = (line: ExerciseLine, review: SolutionReview): MoveNode | null => (review.own || review.viewIdx === 0 ? null : line.moves[review.viewIdx - 1]!);

export function step_view(line: ExerciseLine, review: SolutionReview, to: number): SolutionReview {
  return { ...review, own: false, viewIdx: Math.min(line.moves.length, Math.max(0, to)) };
}

// The main line with its comments; a move shows its position.
export function SolutionMoves({ line, at, on_go, start_comment }: { line: ExerciseLine; at: number | null; on_go: (idx: number) => void; start_comment: string | null }) {
  const { t } = useTranslation();
  return (
    <Stack gap={4}>
      <Title order={4}>{t('endgames.solutionTitle')}</Title>
      <div className="drill-notation" data-testid="exercise-solution">
        {start_comment && <em>{start_comment} </em>}
        <DrillMoves moves={line.moves} at={at} on_go={on_go} />
      </div>
    </Stack>
  );
}

// Shows the user's own final position again after the book line was stepped through.
export function OwnMoveButton({ review, on_show }: { review: SolutionReview; on_show: () => void }) {
  const { t } = useTranslation();
  if (!review.played || review.own) return null;
  const mate = position(review.played.fen)?.isCheckmate() ?? false;
  return (
    <Button size="xs" variant="light" onClick={on_show}>
      {t(mate ? 'endgames.yourCheckmate' : 'endgames.yourMove')}
    </Button>
  );
}

export function SolutionButtons({ buttons }: { buttons: { label: string; on_click: () => void; primary?: boolean }[] }) {
  return (
    <Group gap="xs">
      {buttons.map((button) => (
        <Button key={button.label} size="xs" variant={button.primary ? 'filled' : 'default'} onClick={button.on_click}>
          {button.label}
        </Button>
      ))}
    </Group>
  );
}

export function KeysHint() {
  const { t } = useTranslation();
  return (
    <Text size="xs" c="dimmed">
      {t('endgames.keysHint')}
    </Text>
  );
}
