export interface CloudEval {
  depth: number;
  pvs: { cp: number | null; mate: number | null; moves: string[] }[];
}

const CLOUD_EVAL_URL = 'https://lichess.org/api/cloud-eval';

// Lichess knows many positions already; a 404 says this one is not among them.
export async function fetch_cloud_eval(fen: string, fetcher: typeof fetch, signal?: AbortSignal): Promise<CloudEval | null> {
  const response = await fetcher(`${CLOUD_EVAL_URL}?${new URLSearchParams({ fen, multiPv: '3' })}`, { signal });
  if (response.status === 404) return null;
  if (!response.ok) throw new Error(`Lichess ${response.status}`);
  return read_cloud_eval(await response.json());
}

export function read_cloud_eval(value: unknown): CloudEval | null {
  const answer = value as { depth?: unknown; pvs?: unknown } | null;
  if (!answer || !Array.isArray(answer.pvs)) return null;
  const number = (n: unknown) => (typeof n === 'number' && Number.isFinite(n) ? n : null);
  return {
    depth: number(answer.depth) ?? 0,
    pvs: answer.pvs.map((pv: { cp?: unknown; mate?: unknown; moves?: unknown }) => ({
      cp: number(pv?.cp),
      mate: number(pv?.mate),
      moves: typeof pv?.moves === 'string' ? pv.moves.split(' ').filter(Boolean) : [],
    })),
  };
}
