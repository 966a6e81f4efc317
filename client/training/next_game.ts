import type { TrainingMap } from './training_types';

// The game to drill after this one: never-trained games first in list order, then the soonest due;
// excluded games are left out.
export function next_game(list: { id: string }[], records: TrainingMap, current: string): string | null {
  const candidates = list.filter((game) => game.id !== current && !records[game.id]?.excluded);
  const untrained = candidates.find((game) => records[game.id] === undefined);
  if (untrained) return untrained.id;
  const due = (id: string) => records[id]!.dueDate;
  const sorted = [...candidates].sort((a, b) => (due(a.id) < due(b.id) ? -1 : due(a.id) > due(b.id) ? 1 : 0));
  return sorted[0]?.id ?? null;
}
