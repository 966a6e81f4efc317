import { EXERCISE_CATEGORIES, type Collection } from '../endpoints/collections';

// A mate in m for the side to move needs 2m − 1 plies, anything else five; never longer than the line,
// always ending on the solver's move (an odd count), and at least one.
export function default_solution_plies(line_length: number, mate_in: number | null): number {
  const wanted = mate_in !== null && mate_in > 0 ? 2 * mate_in - 1 : 5;
  const cut = Math.min(wanted, line_length);
  return Math.max(1, cut % 2 === 0 ? cut - 1 : cut);
}

// Exercises go only into tactics, calculation, strategy or endgames collections the user may write to.
export function exercise_targets(collections: Collection[]): Collection[] {
  return collections.filter(
    (c) => c.category !== null && EXERCISE_CATEGORIES.includes(c.category) && (c.role === 'editor' || c.role === 'admin') && c.historyYear === null,
  );
}

export const NEW_TARGET = 'new';
export const EXERCISE_COLLECTION_KEY = 'qmExerciseCollection';

// The collection chosen last, while it still qualifies; else the first one, else a new one.
export function initial_target(remembered: string | null, targets: Collection[]): string {
  if (remembered && targets.some((c) => c.id === remembered)) return remembered;
  return targets[0]?.id ?? NEW_TARGET;
}
