// Many games folded into one tree of moves: a node per move sequence, the games that play it, their comments.
import { position_key, START_KEY } from '../chess/position_key';
import type { TreeAnswer, TreeGame, TreeMove } from '../endpoints/games_tree';

export interface TreeNode {
  key: string;
  parentKey: string | null;
  san: string;
  uci: string;
  fen: string;
  moveNumber: number;
  isWhite: boolean;
  gameIds: string[];
  mainGameIds: string[];
  children: string[];
}

export interface TreeComment {
  gameId: string;
  san: string;
  before: string;
  after: string;
}

export interface GamesTree {
  rootFen: string;
  nodes: Map<string, TreeNode>;
  comments: Map<string, TreeComment[]>;
  byFen: Map<string, string[]>;
  games: TreeGame[];
  excluded: TreeGame[];
}

export const ROOT_KEY = '';

const start_of = (game: TreeGame) => (game.startingFen?.trim() ? position_key(game.startingFen) : START_KEY);

// The start most games share; on a tie the one met first.
function common_start(games: TreeGame[]): string {
  const counts = new Map<string, number>();
  for (const game of games) counts.set(start_of(game), (counts.get(start_of(game)) ?? 0) + 1);
  let best = START_KEY;
  let best_count = 0;
  for (const [key, count] of counts) {
    if (count > best_count) [best, best_count] = [key, count];
  }
  return best;
}

// More games first, then more games keeping it as their main line, then the move's name.
export function compare_moves(collator: Intl.Collator) {
  return (a: Pick<TreeNode, 'gameIds' | 'mainGameIds' | 'san'>, b: Pick<TreeNode, 'gameIds' | 'mainGameIds' | 'san'>) =>
    b.gameIds.length - a.gameIds.length || b.mainGameIds.length - a.mainGameIds.length || collator.compare(a.san, b.san);
}

// The answer need not list parents before children, so each key is found by climbing to the game's start.
function key_finder(moves: TreeMove[]): (move: TreeMove) => string | null {
  const by_id = new Map(moves.map((move) => [`${move.gameId}:${move.id}`, move]));
  const known = new Map<string, string | null>();
  return (move) => {
    const chain: TreeMove[] = [];
    let at: TreeMove | undefined = move;
    let base: string | null = ROOT_KEY;
    while (at) {
      const id = `${at.gameId}:${at.id}`;
      if (known.has(id)) {
        base = known.get(id) ?? null;
        break;
      }
      // A broken link or a loop leaves the move out rather than hanging the page.
      if (chain.includes(at)) {
        base = null;
        break;
      }
      chain.push(at);
      if (at.parentId === null) break;
      at = by_id.get(`${at.gameId}:${at.parentId}`);
      if (!at) base = null;
    }
    for (const link of chain.reverse()) {
      base = base === null ? null : `${base}|${link.san}`;
      known.set(`${link.gameId}:${link.id}`, base);
    }
    return base;
  };
}

const text = (comment: string | null) => comment?.trim() ?? '';

export function fold_games(answer: TreeAnswer, language: string): GamesTree {
  const rootFen = common_start(answer.games);
  const games = answer.games.filter((game) => start_of(game) === rootFen);
  const excluded = answer.games.filter((game) => start_of(game) !== rootFen);
  const order = new Map(games.map((game, index) => [game.id, index]));
  const moves = answer.nodes.filter((move) => order.has(move.gameId));
  const key_of = key_finder(moves);
  const by_order = (a: string, b: string) => (order.get(a) ?? 0) - (order.get(b) ?? 0);

  const all_ids = games.map((game) => game.id);
  const root: TreeNode = { key: ROOT_KEY, parentKey: null, san: '', uci: '', fen: rootFen, moveNumber: 0, isWhite: false, gameIds: all_ids, mainGameIds: all_ids, children: [] };
  const nodes = new Map<string, TreeNode>([[ROOT_KEY, root]]);
  const byFen = new Map<string, string[]>([[rootFen, [ROOT_KEY]]]);
  const found: { gameId: string; fen: string; comment: TreeComment }[] = games
    .filter((game) => text(game.startingComment) !== '')
    .map((game) => ({ gameId: game.id, fen: rootFen, comment: { gameId: game.id, san: '', before: '', after: text(game.startingComment) } }));

  for (const move of moves) {
    const key = key_of(move);
    if (key === null) continue;
    const fen = position_key(move.fen);
    let node = nodes.get(key);
    if (!node) {
      node = {
        key,
        parentKey: key.slice(0, key.lastIndexOf('|')),
        san: move.san,
        uci: move.uci,
        fen,
        moveNumber: move.moveNumber,
        isWhite: move.isWhiteMove,
        gameIds: [],
        mainGameIds: [],
        children: [],
      };
      nodes.set(key, node);
      byFen.set(fen, [...(byFen.get(fen) ?? []), key]);
    }
    if (!node.gameIds.includes(move.gameId)) node.gameIds.push(move.gameId);
    if (move.isMainLine && !node.mainGameIds.includes(move.gameId)) node.mainGameIds.push(move.gameId);
    const [before, after] = [text(move.commentBefore), text(move.commentAfter)];
    if (before || after) found.push({ gameId: move.gameId, fen, comment: { gameId: move.gameId, san: move.san, before, after } });
  }

  const compare = compare_moves(new Intl.Collator(language));
  for (const node of nodes.values()) {
    node.gameIds.sort(by_order);
    node.mainGameIds.sort(by_order);
    if (node.parentKey !== null) nodes.get(node.parentKey)?.children.push(node.key);
  }
  for (const node of nodes.values()) node.children.sort((a, b) => compare(nodes.get(a)!, nodes.get(b)!));

  const comments = new Map<string, TreeComment[]>();
  found.sort((a, b) => by_order(a.gameId, b.gameId));
  for (const { fen, comment } of found) {
    const list = comments.get(fen) ?? [];
    const repeated = list.some((c) => c.gameId === comment.gameId && c.before === comment.before && c.after === comment.after);
    if (!repeated) comments.set(fen, [...list, comment]);
  }

  return { rootFen, nodes, comments, byFen, games, excluded };
}
