// What a task's move cell says, before translation: the list and the banner share it.
import { is_deviation, type RepertoireTask } from './task_types';

export interface MoveCell {
  dismissed: boolean;
  // "12.Nf3" or "12…Nf6".
  move: string | null;
  // The first four repertoire moves, "…" after them when there are more.
  instead_of: string | null;
  // Shown only when the same deviation came up more than once.
  count: number | null;
  failed_lines: number | null;
}

const SHOWN_EXPECTED = 4;

export function move_label(number: number | undefined, white: boolean | undefined, san: string | undefined): string | null {
  if (number === undefined || number === null || !san) return null;
  return `${number}${white === false ? '…' : '.'}${san}`;
}

export function expected_text(expected: readonly string[] | undefined): string | null {
  if (!expected || expected.length === 0) return null;
  const shown = expected.slice(0, SHOWN_EXPECTED).join(', ');
  return expected.length > SHOWN_EXPECTED ? `${shown}…` : shown;
}

export function task_move_cell(task: RepertoireTask): MoveCell {
  const payload = task.payload ?? {};
  const deviation = is_deviation(task.kind);
  return {
    dismissed: task.status === 'dismissed',
    move: move_label(payload.moveNumber, payload.isWhiteMove, payload.moveSan),
    instead_of: deviation ? expected_text(payload.expectedSan) : null,
    count: (payload.count ?? 1) > 1 ? payload.count! : null,
    failed_lines: task.kind === 'review-failed' ? (payload.failedLeafIds ?? []).length : null,
  };
}
