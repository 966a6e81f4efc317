// The Lichess opening explorer, an outside service shown under the reference explorer when the preference asks.
export interface LichessMove {
  san: string;
  uci: string;
  white: number;
  draws: number;
  black: number;
  averageRating: number | null;
}

export interface LichessAnswer {
  white: number;
  draws: number;
  black: number;
  moves: LichessMove[];
}

export const lichess_url = (fen: string) =>
  `https://explorer.lichess.ovh/lichess?fen=${encodeURIComponent(fen)}&moves=15&topGames=0&recentGames=0`;

export const lichess_games = (counts: { white: number; draws: number; black: number }) => counts.white + counts.draws + counts.black;

// Anything but a readable answer is a failure; the caller hides the section then.
export async function fetch_lichess(fen: string, fetch_: typeof fetch, signal?: AbortSignal): Promise<LichessAnswer> {
  const response = await fetch_(lichess_url(fen), { signal, headers: { Accept: 'application/json' } });
  if (!response.ok) throw new Error(`lichess explorer: ${response.status}`);
  const answer = (await response.json()) as Partial<LichessAnswer>;
  if (!Array.isArray(answer.moves)) throw new Error('lichess explorer: no moves');
  return { white: answer.white ?? 0, draws: answer.draws ?? 0, black: answer.black ?? 0, moves: answer.moves };
}
