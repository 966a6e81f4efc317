// Rating charts: months on the horizontal axis, ratings framed to multiples of 50.
export interface RatingPoint {
  month: string;
  elo: number;
}

// "2024-03" → 2024 × 12 + 2
export function month_index(month: string): number | null {
  const match = /^(\d{4})-(\d{2})/.exec(month);
  return match ? Number(match[1]) * 12 + Number(match[2]) - 1 : null;
}

// A game's date "2024.03.??" or "2024.??.??": an unknown month counts as July.
export function game_month(date: string | null | undefined): number | null {
  const match = /^(\d{4})(?:\.(\d{2}|\?\?))?/.exec(date ?? '');
  if (!match) return null;
  const month = match[2] && match[2] !== '??' ? Number(match[2]) : 7;
  return Number(match[1]) * 12 + month - 1;
}

export function elo_range(elos: number[]): [number, number] | null {
  if (elos.length === 0) return null;
  return [Math.floor((Math.min(...elos) - 20) / 50) * 50, Math.ceil((Math.max(...elos) + 20) / 50) * 50];
}

export type RatingKind = 'classical' | 'rapid' | 'blitz';
export const RATING_KINDS: RatingKind[] = ['classical', 'rapid', 'blitz'];

// The chosen kind when it can draw a line, else the first that can.
export function shown_kind(history: Record<RatingKind, RatingPoint[]>, chosen: RatingKind): RatingKind | null {
  if (history[chosen].length >= 2) return chosen;
  return RATING_KINDS.find((kind) => history[kind].length >= 2) ?? null;
}
