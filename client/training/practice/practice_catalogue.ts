import { makeFen } from 'chessops/fen';
import { after_san, position } from '../../chess/board_moves';
import { START_FEN } from '../../chess/position_key';

export const CATEGORIES = ['game', 'mates', 'pawns', 'rooks', 'minor', 'queens', 'middlegame'] as const;
export type Category = (typeof CATEGORIES)[number];
export type Goal = 'win' | 'draw' | 'play';
export type Side = 'w' | 'b';

interface PieceListSource {
  white: string;
  black: string;
  toMove?: Side;
  side?: Side;
  goal?: Goal;
  level?: number;
}

interface MoveListSource {
  moves: string;
  side?: Side;
  level?: number;
}

export interface ThemeSource {
  id: string;
  category: Category;
  level: number;
  goal: Goal;
  positions: (PieceListSource | MoveListSource)[];
}

export interface CatalogueSource {
  themes: ThemeSource[];
}

export interface PracticePosition {
  id: string;
  theme: string;
  category: Category;
  level: number;
  goal: Goal;
  fen: string;
  side: Side;
  n: number;
}

export const FULL_GAME = 'full_game';

const TOKEN = /^([KQRBNP])([a-h])([1-8])$/;

// Piece lists go onto an empty board, White's first; nothing else about the position is known.
export function piece_list_fen(white: string, black: string, to_move: Side): string {
  const board: (string | null)[][] = Array.from({ length: 8 }, () => Array<string | null>(8).fill(null));
  for (const [list, lower] of [[white, false], [black, true]] as const) {
    for (const token of list.split(/\s+/).filter(Boolean)) {
      const match = TOKEN.exec(token);
      if (!match) throw new Error(`peça mal escrita: ${token}`);
      const file = match[2]!.charCodeAt(0) - 97;
      const rank = Number(match[3]) - 1;
      if (board[rank]![file]) throw new Error(`casella repetida: ${token}`);
      board[rank]![file] = lower ? match[1]!.toLowerCase() : match[1]!;
    }
  }
  const rows = board.reverse().map((row) => row.map((piece) => piece ?? '1').join('').replace(/1+/g, (run) => String(run.length)));
  return `${rows.join('/')} ${to_move} - - 0 1`;
}

function moves_fen(moves: string): string {
  let pos = position(START_FEN)!;
  for (const san of moves.split(/\s+/).filter(Boolean)) {
    const next = after_san(pos, san);
    if (!next) throw new Error(`jugada il·legal: ${san}`);
    pos = next;
  }
  return makeFen(pos.toSetup());
}

// The flat list of every position, in catalogue order.
export function build_positions(source: CatalogueSource): PracticePosition[] {
  return source.themes.flatMap((theme) =>
    theme.positions.map((entry, index) => {
      const fen = 'moves' in entry ? moves_fen(entry.moves) : piece_list_fen(entry.white, entry.black, entry.toMove ?? 'w');
      return {
        id: `${theme.id}-${index + 1}`,
        theme: theme.id,
        category: theme.category,
        level: entry.level ?? theme.level,
        goal: ('goal' in entry ? entry.goal : undefined) ?? theme.goal,
        fen,
        side: entry.side ?? (fen.split(' ')[1] as Side),
        n: index + 1,
      };
    }),
  );
}

