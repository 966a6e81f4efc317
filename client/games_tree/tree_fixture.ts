// Small answers for the tree tests, written as move lists; node ids restart at 1 in every game, as the server's do.
import { play_san } from '../chess/board_moves';
import { fen_fields, START_FEN } from '../chess/position_key';
import type { TreeAnswer, TreeGame, TreeMove } from '../endpoints/games_tree';

export interface FixtureLine {
  moves: string; // as written in the game, "Nf3!" included
  from?: string; // id of the move the line follows; none for the start
  side?: boolean;
  comments?: Record<number, [string, string]>; // index in the line → before, after
}

export interface FixtureGame extends Partial<TreeGame> {
  id: string;
  lines: FixtureLine[];
}

export function tree_answer(games: FixtureGame[], extra: Partial<TreeAnswer> = {}): TreeAnswer {
  const nodes: TreeMove[] = [];
  for (const { lines, ...fields } of games) {
    const fens = new Map<string | null, string>([[null, fields.startingFen ?? START_FEN]]);
    for (const line of lines) {
      let parent = line.from ?? null;
      line.moves.split(' ').forEach((san, index) => {
        const before = fens.get(parent)!;
        const played = play_san(before, san);
        if (!played) throw new Error(`${san} is not legal in ${before}`);
        const id = String(fens.size);
        fens.set(id, played.fen_after);
        const [before_text, after_text] = line.comments?.[index] ?? [null, null];
        const [, turn = 'w', , , , number = '1'] = fen_fields(before);
        nodes.push({
          id,
          gameId: fields.id,
          parentId: parent,
          san,
          uci: played.uci,
          fen: fen_fields(played.fen_after).slice(0, 4).join(' '),
          moveNumber: Number(number),
          isWhiteMove: turn === 'w',
          isMainLine: !line.side,
          commentBefore: before_text,
          commentAfter: after_text,
        });
        parent = id;
      });
    }
  }
  const records = games.map(({ lines: _lines, ...fields }) => ({ white: null, black: null, result: '*', gameDate: null, startingFen: null, startingComment: null, ...fields }));
  return { games: records, nodes, truncated: false, total: games.length, ...extra };
}
