// The moves played from a position in any of the folded games, however the games got there.
import { compare_moves, type GamesTree } from './fold_games';

export interface NextMove {
  key: string;
  san: string;
  uci: string;
  gameIds: string[];
  mainGameIds: string[];
}

export interface Results {
  white: number;
  draws: number;
  black: number;
}

export const plain_san = (san: string) => san.replace(/[+#!?]+$/, '');

const union = (a: string[], b: string[]) => [...a, ...b.filter((id) => !a.includes(id))];

// Every tree node at the same position adds its children; "Nf3" and "Nf3+" are one move.
export function next_moves(tree: GamesTree, key: string, collator: Intl.Collator): NextMove[] {
  const here = tree.nodes.get(key);
  if (!here) return [];
  const own = new Set(here.children);
  const merged = new Map<string, NextMove>();
  for (const at of tree.byFen.get(here.fen) ?? [key]) {
    for (const child_key of tree.nodes.get(at)?.children ?? []) {
      const child = tree.nodes.get(child_key);
      if (!child) continue;
      const name = plain_san(child.san);
      const seen = merged.get(name);
      if (!seen) {
        merged.set(name, { key: child.key, san: child.san, uci: child.uci, gameIds: child.gameIds, mainGameIds: child.mainGameIds });
        continue;
      }
      const keeps_own = own.has(seen.key) || !own.has(child.key);
      merged.set(name, {
        ...(keeps_own ? seen : { key: child.key, san: child.san, uci: child.uci }),
        gameIds: union(seen.gameIds, child.gameIds),
        mainGameIds: union(seen.mainGameIds, child.mainGameIds),
      });
    }
  }
  const order = new Map(tree.games.map((game, index) => [game.id, index]));
  const by_order = (a: string, b: string) => (order.get(a) ?? 0) - (order.get(b) ?? 0);
  const moves = [...merged.values()].map((move) => ({ ...move, gameIds: [...move.gameIds].sort(by_order), mainGameIds: [...move.mainGameIds].sort(by_order) }));
  return moves.sort(compare_moves(collator));
}

// Counted from White's side; unfinished or unknown results count for nothing.
export function results(tree: GamesTree, gameIds: string[]): Results {
  const result = new Map(tree.games.map((game) => [game.id, game.result]));
  const counts = { white: 0, draws: 0, black: 0 };
  for (const id of gameIds) {
    const r = result.get(id);
    if (r === '1-0') counts.white += 1;
    else if (r === '0-1') counts.black += 1;
    else if (r === '1/2-1/2') counts.draws += 1;
  }
  return counts;
}

// Games reaching the position by any move order, each once.
export function games_here(tree: GamesTree, fen: string): number {
  const ids = new Set<string>();
  for (const key of tree.byFen.get(fen) ?? []) for (const id of tree.nodes.get(key)?.gameIds ?? []) ids.add(id);
  return ids.size;
}
