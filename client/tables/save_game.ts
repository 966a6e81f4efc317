// Stores the board as a new game, call by call. A save that stops part-way takes its half-made game
// away again, so a retry never leaves a truncated copy beside the full one.
import type { AnnotationPatch, SquareMove } from '../endpoints/game_document';
import type { HeaderPatch, NewGameFields } from '../endpoints/games';
import type { SaveStep } from './save_plan';

export interface SaveCalls {
  create: (collection_id: string, fields: NewGameFields) => Promise<{ id: string }>;
  update_header: (game_id: string, patch: HeaderPatch) => Promise<unknown>;
  add_move: (game_id: string, parentId: string | null, move: SquareMove) => Promise<{ id: string }>;
  annotate: (game_id: string, node_id: string, patch: AnnotationPatch) => Promise<unknown>;
  remove_for_good: (game_id: string) => Promise<unknown>;
}

export interface SaveJob {
  collection_id: string;
  fields: NewGameFields;
  extra: HeaderPatch | null;
  steps: SaveStep[];
}

// The save failed; `left_behind` names the half-made game when it could not be deleted either.
export class SaveFailure extends Error {
  constructor(
    override readonly cause: unknown,
    readonly left_behind: string | null,
  ) {
    super(cause instanceof Error ? cause.message : String(cause));
    this.name = 'SaveFailure';
  }
}

// Answers the new game's id.
export async function save_board(calls: SaveCalls, job: SaveJob, on_progress: (done: number, total: number) => void) {
  const { id: game_id } = await calls.create(job.collection_id, job.fields);
  const ids = new Map<string, string>();
  try {
    if (job.extra) await calls.update_header(game_id, job.extra);
    on_progress(0, job.steps.length);
    for (const [i, step] of job.steps.entries()) {
      const parent = step.parentId === null ? null : ids.get(step.parentId);
      if (parent === undefined) throw new Error(`unsaved parent of ${step.id}`);
      const { id } = await calls.add_move(game_id, parent, step.move);
      ids.set(step.id, id);
      if (step.annotations) await calls.annotate(game_id, id, step.annotations);
      on_progress(i + 1, job.steps.length);
    }
  } catch (error) {
    const removed = await calls.remove_for_good(game_id).then(
      () => true,
      () => false,
    );
    throw new SaveFailure(error, removed ? null : game_id);
  }
  return game_id;
}
