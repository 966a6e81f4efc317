import type { TournamentFields } from '../endpoints/games';

// The event most of the selected games share; the first one met wins a tie.
export function most_common_event(events: (string | null)[]): string {
  const counts = new Map<string, number>();
  for (const event of events) {
    if (event && event.trim() !== '') counts.set(event, (counts.get(event) ?? 0) + 1);
  }
  let best = '';
  let best_count = 0;
  // Map order is first-seen order, so a later event needs strictly more games to win.
  for (const [event, count] of counts) {
    if (count > best_count) [best, best_count] = [event, count];
  }
  return best;
}

// Blank fields stay as they are on every game.
export function tournament_patch(fields: Required<TournamentFields>): TournamentFields {
  return Object.fromEntries(Object.entries(fields).filter(([, value]) => value.trim() !== '').map(([key, value]) => [key, value.trim()]));
}
