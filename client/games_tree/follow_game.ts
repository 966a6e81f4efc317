// Following one game from the tree: its own line becomes the trail, kept at the position being read.
import { ROOT_KEY, type GamesTree } from './fold_games';
import type { Walk } from './tree_walk';

// Inside a side line there is no main-line child, so the game's first move there stands in.
function continuation(tree: GamesTree, from: string, gameId: string): string[] {
  const line: string[] = [];
  let at = tree.nodes.get(from);
  while (at) {
    const children = at.children.map((key) => tree.nodes.get(key)).filter((node) => node?.gameIds.includes(gameId));
    at = children.find((node) => node?.mainGameIds.includes(gameId)) ?? children[0];
    if (at) line.push(at.key);
  }
  return line;
}

function ancestors(tree: GamesTree, key: string): string[] {
  const line: string[] = [];
  for (let at = tree.nodes.get(key); at && at.key !== ROOT_KEY; at = at.parentKey === null ? undefined : tree.nodes.get(at.parentKey)) line.unshift(at.key);
  return line;
}

export function follow_game(tree: GamesTree, gameId: string, fen: string): Walk {
  const reaching = (tree.byFen.get(fen) ?? []).map((key) => tree.nodes.get(key));
  const anchor = reaching.find((node) => node?.mainGameIds.includes(gameId)) ?? reaching.find((node) => node?.gameIds.includes(gameId));
  const before = anchor ? ancestors(tree, anchor.key) : [];
  return { trail: [...before, ...continuation(tree, anchor?.key ?? ROOT_KEY, gameId)], cursor: before.length - 1 };
}
