// Scores as shown and as the evaluation bar's share for White.

export function format_score(cp: number | null, mate: number | null): string {
  if (mate !== null) return mate < 0 ? `#-${-mate}` : `#${mate}`;
  if (cp === null) return '—';
  return `${cp >= 0 ? '+' : ''}${(cp / 100).toFixed(2)}`;
}

// Mate 0 means the side to move is mated; the bar then stays even, as no side is named.
export function eval_bar_percent(cp: number | null, mate: number | null): number {
  if (mate !== null && mate !== 0) return mate > 0 ? 97 : 3;
  if (cp === null) return 50;
  return Math.min(97, Math.max(3, 50 + 50 * Math.tanh(cp / 400)));
}
