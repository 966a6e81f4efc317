// The preparation board's own history: the start position, then each position reached.
import { play_san } from '../chess/board_moves';
import { START_FEN } from '../chess/position_key';

export interface BoardStep {
  fen: string;
  san: string | null;
  uci: string | null;
}

export interface BoardHistory {
  steps: BoardStep[];
  at: number;
}

export const START_HISTORY: BoardHistory = { steps: [{ fen: START_FEN, san: null, uci: null }], at: 0 };

// A line from the start, stopping at its first illegal move; the last position is selected.
export function line_history(line: string[]): BoardHistory {
  const steps = [...START_HISTORY.steps];
  for (const san of line) {
    const played = play_san(steps[steps.length - 1]!.fen, san);
    if (!played) break;
    steps.push({ fen: played.fen_after, san: played.san, uci: played.uci });
  }
  return { steps, at: steps.length - 1 };
}

// A move made at the current position drops any later positions.
export function append_step(history: BoardHistory, san: string): BoardHistory {
  const played = play_san(history.steps[history.at]!.fen, san);
  if (!played) return history;
  const steps = [...history.steps.slice(0, history.at + 1), { fen: played.fen_after, san: played.san, uci: played.uci }];
  return { steps, at: steps.length - 1 };
}

export type BoardKey = 'ArrowLeft' | 'ArrowRight' | 'ArrowUp' | 'ArrowDown' | 'Home' | 'End';

export function step_key(history: BoardHistory, key: BoardKey): BoardHistory {
  const last = history.steps.length - 1;
  const at = { ArrowLeft: history.at - 1, ArrowRight: history.at + 1, ArrowUp: 0, Home: 0, ArrowDown: last, End: last }[key];
  return { ...history, at: Math.max(0, Math.min(last, at)) };
}
