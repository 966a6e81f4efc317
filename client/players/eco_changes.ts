// What an opponent stopped or started playing: counts per opening family, recent games against older ones.
export interface FamilyChange {
  family: string;
  games: number;
}

const MIN_SIDE = 8;
const MIN_GAMES = 3;
const DROPPED_SHARE = 0.08;
const ADDED_SHARE = 0.1;
const SHOWN = 4;

function by_family(counts: Record<string, number>, family: (eco: string) => string): Map<string, number> {
  const sums = new Map<string, number>();
  for (const [eco, games] of Object.entries(counts)) sums.set(family(eco), (sums.get(family(eco)) ?? 0) + games);
  return sums;
}

export function repertoire_changes(
  recent_counts: Record<string, number>,
  before_counts: Record<string, number>,
  family: (eco: string) => string,
): { dropped: FamilyChange[]; added: FamilyChange[] } {
  const recent = by_family(recent_counts, family);
  const before = by_family(before_counts, family);
  const total = (sums: Map<string, number>) => [...sums.values()].reduce((a, b) => a + b, 0);
  const r = total(recent);
  const b = total(before);
  if (r < MIN_SIDE || b < MIN_SIDE) return { dropped: [], added: [] };
  const pick = (from: Map<string, number>, other: Map<string, number>, size: number, share: number) =>
    [...from.entries()]
      .filter(([key, games]) => (other.get(key) ?? 0) === 0 && games >= MIN_GAMES && games / size >= share)
      .sort((x, y) => y[1] - x[1])
      .slice(0, SHOWN)
      .map(([key, games]) => ({ family: key, games }));
  return { dropped: pick(before, recent, b, DROPPED_SHARE), added: pick(recent, before, r, ADDED_SHARE) };
}
