// What a game's training record shows in lists: its status cell, its progress value and whether a run can resume.
import type { TrainingRecord, TrainingState } from './training_types';

export interface Accuracy {
  pct: number;
  ok: number;
  total: number;
}

export type GameStatus =
  | { kind: 'untrained' }
  | { kind: 'excluded' }
  | {
      kind: 'trained';
      state: TrainingState;
      // Null: no attempt yet ("—").
      percent: number | null;
      // The percentage is the line coverage of the last line drill, shown with a bar.
      lines: boolean;
      due: boolean;
      accuracy: Accuracy | null;
      attempts: number;
      dueDate: string;
    };

function accuracy(record: TrainingRecord): Accuracy | null {
  const last = record.lastCorrectMoves !== null && record.lastWrongMoves !== null;
  const ok = last ? record.lastCorrectMoves! : record.totalCorrectMoves;
  const total = ok + (last ? record.lastWrongMoves! : record.totalWrongMoves);
  return total > 0 ? { pct: Math.round((ok / total) * 100), ok, total } : null;
}

export function game_status(record: TrainingRecord | undefined, now: Date): GameStatus {
  if (!record) return { kind: 'untrained' };
  if (record.excluded) return { kind: 'excluded' };
  const lines = (record.lastLinesTotal ?? 0) > 0;
  const percent = lines
    ? Math.round(((record.lastLinesTrained ?? 0) / record.lastLinesTotal!) * 100)
    : record.attempts > 0
      ? Math.round((record.successes / record.attempts) * 100)
      : null;
  return {
    kind: 'trained',
    state: record.state,
    percent,
    lines,
    due: Date.parse(record.dueDate) <= now.getTime(),
    accuracy: accuracy(record),
    attempts: record.attempts,
    dueDate: record.dueDate,
  };
}

interface Run {
  share: number;
  at: number;
}

const count = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : NaN);
const time = (value: unknown) => (typeof value === 'string' ? Date.parse(value) || 0 : 0);

// The most recent unfinished learn-line or line-drill run, as the share of it done.
function unfinished_run(record: Pick<TrainingRecord, 'learnState' | 'sessionState'>): Run | null {
  const runs: Run[] = [];
  const learn = record.learnState;
  if (learn) {
    const done = Array.isArray(learn.doneLeaves) ? learn.doneLeaves.length : NaN;
    const total = count(learn.total);
    if (done > 0 && done < total) runs.push({ share: done / total, at: time(learn.updatedAt) });
  }
  const session = record.sessionState;
  if (session) {
    const total = count(session.total);
    const visited = total - (Array.isArray(session.unvisited) ? session.unvisited.length : NaN);
    if (visited > 0 && visited < total) runs.push({ share: visited / total, at: time(session.updatedAt) });
  }
  return runs.reduce<Run | null>((latest, run) => (latest === null || run.at > latest.at ? run : latest), null);
}

export function progress_value(record: TrainingRecord | undefined): number {
  if (!record || record.excluded) return 0;
  if (record.state === 'mastered') return 1;
  if (record.state === 'learning' || record.attempts > 0) return 0.5;
  const run = unfinished_run(record);
  return run ? 0.5 * run.share : 0;
}

export function resumable(record: TrainingRecord | undefined): boolean {
  return record !== undefined && record.state !== 'mastered' && unfinished_run(record) !== null;
}
