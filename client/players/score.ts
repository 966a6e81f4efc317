export interface Results {
  wins: number;
  draws: number;
  losses: number;
}

// Percentage of points, or null without games.
export function score_pct({ wins, draws, losses }: Results): number | null {
  const games = wins + draws + losses;
  return games === 0 ? null : ((wins + draws / 2) / games) * 100;
}

export const score_text = (results: Results): string => {
  const pct = score_pct(results);
  return pct === null ? '—' : `${Math.round(pct)}%`;
};

// 3.5 → "3½"
export function points_text(points: number): string {
  const whole = Math.floor(points);
  const half = points - whole >= 0.5;
  if (!half) return String(whole);
  return whole === 0 ? '½' : `${whole}½`;
}

// Each player's points in a head-to-head: wins plus half the draws.
export const head_to_head_points = ({ wins, draws, losses }: Results): [number, number] => [wins + draws / 2, losses + draws / 2];

// Each part's rounded share of the games, for the W/D/L bars.
export function result_shares(results: Results): [number, number, number] {
  const games = results.wins + results.draws + results.losses;
  if (games === 0) return [0, 0, 0];
  return [results.wins, results.draws, results.losses].map((n) => Math.round((n / games) * 100)) as [number, number, number];
}

// An opening is marked when it has enough games and its score stands ten points off the player's with that colour.
export function opening_mark(opening: Results, colour: Results): 'low' | 'high' | null {
  const own = score_pct(opening);
  const base = score_pct(colour);
  if (own === null || base === null || opening.wins + opening.draws + opening.losses < 5) return null;
  if (own <= base - 10) return 'low';
  if (own >= base + 10) return 'high';
  return null;
}
