import type { NextMoveStats } from '../endpoints/positions';

// "1990–2024", one year when both are equal, "—" when neither is known.
export function years_text(first: number | null, last: number | null): string {
  if (first === null && last === null) return '—';
  if (first === null || last === null || first === last) return String(first ?? last);
  return `${first}–${last}`;
}

export const any_years = (moves: NextMoveStats[]) => moves.some((move) => move.firstYear !== null || move.lastYear !== null);
