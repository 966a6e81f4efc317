import { Chess, castlingSide, type Position } from 'chessops/chess';
import { chessgroundDests } from 'chessops/compat';
import { makeFen, parseFen } from 'chessops/fen';
import { makeSanAndPlay, parseSan } from 'chessops/san';
import type { Move, NormalMove, SquareName } from 'chessops/types';
import { charToRole, kingCastlesTo, makeSquare, makeUci, parseSquare, parseUci, squareFile, squareRank } from 'chessops/util';
import { fen_fields } from './position_key';

export interface PlayedMove {
  san: string;
  uci: string;
  fen_after: string;
}

export function position(fen: string): Chess | null {
  const setup = parseFen(fen.trim());
  if (setup.isErr) return null;
  const chess = Chess.fromSetup(setup.value);
  return chess.isErr ? null : chess.value;
}

// Castling is always written as the king's two-square move, whatever form was played.
function uci_of(pos: Position, move: NormalMove): string {
  const side = castlingSide(pos, move);
  return side ? makeSquare(move.from) + makeSquare(kingCastlesTo(pos.turn, side)) : makeUci(move);
}

function play(pos: Chess, move: NormalMove): PlayedMove {
  const uci = uci_of(pos, move);
  const san = makeSanAndPlay(pos, move);
  return { san, uci, fen_after: makeFen(pos.toSetup()) };
}

// Holds the king-onto-rook squares too, so a king dropped on its own rook is accepted.
export function legal_dests(fen: string): Map<SquareName, SquareName[]> {
  const pos = position(fen);
  return pos ? chessgroundDests(pos) : new Map();
}

export function drop_to_castle(fen: string, from: string, to: string): string {
  const setup = parseFen(fen.trim());
  const from_square = parseSquare(from);
  const to_square = parseSquare(to);
  if (setup.isErr || from_square === undefined || to_square === undefined) return to;
  const { board, turn } = setup.value;
  const king = board.get(from_square);
  const rook = board.get(to_square);
  if (king?.role !== 'king' || rook?.role !== 'rook' || king.color !== turn || rook.color !== turn) return to;
  if (squareRank(from_square) !== squareRank(to_square)) return to;
  const file = squareFile(to_square) > squareFile(from_square) ? 'g' : 'c';
  return file + to.slice(1);
}

// dropped_piece is a piece code such as "wN": its letter picks the piece, anything else a queen.
export function promotion_piece(fen: string, from: string, to: string, dropped_piece?: string): string | null {
  const setup = parseFen(fen.trim());
  const from_square = parseSquare(from);
  if (setup.isErr || from_square === undefined) return null;
  if (setup.value.board.getRole(from_square) !== 'pawn' || !/^[a-h][18]$/.test(to)) return null;
  const letter = dropped_piece?.charAt(1).toLowerCase();
  return letter === 'r' || letter === 'n' || letter === 'b' ? letter : 'q';
}

export function play_squares(fen: string, from: string, to: string, promotion?: string | null): PlayedMove | null {
  const pos = position(fen);
  const from_square = parseSquare(from);
  const to_square = parseSquare(to);
  if (!pos || from_square === undefined || to_square === undefined) return null;
  const move: NormalMove = { from: from_square, to: to_square };
  if (promotion) {
    const role = charToRole(promotion.toLowerCase());
    if (!role) return null;
    move.promotion = role;
  }
  return pos.isLegal(move) ? play(pos, move) : null;
}

// Accepts what people and other programs write: glyphs, 0-0, long algebraic, a pawn letter.
function tidy_san(san: string): string {
  const plain = san.trim().replace(/[+#!?]+$/, '').replace(/\s*e\.p\.$/, '').replace(/[+#]+$/, '');
  if (/^[0Oo]-[0Oo](-[0Oo])?$/.test(plain)) return plain.length > 3 ? 'O-O-O' : 'O-O';
  return plain.replace(/^P(?=[a-h])/, '');
}

// The position after a SAN move, without writing and reading a FEN: for walking whole trees.
export function after_san(pos: Chess, san: string): Chess | null {
  const move = parseSan(pos, tidy_san(san));
  if (!move || !('from' in move)) return null;
  const next = pos.clone();
  next.play(move);
  return next;
}

export function play_san(fen: string, san: string): PlayedMove | null {
  const pos = position(fen);
  if (!pos) return null;
  const move = parseSan(pos, tidy_san(san));
  return move && 'from' in move ? play(pos, move) : null;
}

const KING_TAKES_ROOK: Record<string, string> = { e1h1: 'e1g1', e1a1: 'e1c1', e8h8: 'e8g8', e8a8: 'e8c8' };

// Engines in some modes write castling as the king taking its rook.
export function normalize_castling_uci(uci: string, san: string): string {
  return san.startsWith('O-O') ? (KING_TAKES_ROOK[uci] ?? uci) : uci;
}

export interface LineMove {
  uci: string;
  san: string;
  moveNumber: number;
  isWhite: boolean;
}

function is_normal(move: Move | undefined): move is NormalMove {
  return move !== undefined && 'from' in move;
}

// Engine lines arrive as UCI; the first move that is not legal ends the line.
export function uci_line_to_san(fen: string, ucis: string[], limit = 20): LineMove[] {
  const pos = position(fen);
  if (!pos) return [];
  const fullmoves = fen_fields(fen)[5];
  let moveNumber = fullmoves !== undefined && /^\d+$/.test(fullmoves) ? Number(fullmoves) : 1;
  const line: LineMove[] = [];
  for (const text of ucis.slice(0, limit)) {
    const move = parseUci(text);
    if (!is_normal(move) || !pos.isLegal(move)) break;
    const isWhite = pos.turn === 'white';
    const { san, uci } = play(pos, move);
    line.push({ uci, san, moveNumber, isWhite });
    if (!isWhite) moveNumber += 1;
  }
  return line;
}

function line_text(moves: LineMove[]): string[] {
  return moves.map((move, index) => {
    if (index === 0) return `${move.moveNumber}${move.isWhite ? '.' : '...'}${move.san}`;
    return move.isWhite ? `${move.moveNumber}.${move.san}` : move.san;
  });
}

// Several engine lines as one PGN: the first line is the main line, the others are variations of its first move.
export function lines_to_pgn(fen: string, lines: string[][]): string | null {
  if (lines.length === 0) return null;
  const converted = lines.map((line) => uci_line_to_san(fen, line, line.length));
  if (converted.some((moves) => moves.length === 0)) return null;
  const [main = [], ...others] = converted.map(line_text);
  const movetext = [main[0], ...others.map((tokens) => `(${tokens.join(' ')})`), ...main.slice(1)].join(' ');
  return `[SetUp "1"]\n[FEN "${fen}"]\n\n${movetext} *`;
}

export function side_to_move(fen: string): 'white' | 'black' {
  return fen_fields(fen)[1] === 'b' ? 'black' : 'white';
}

export function in_check(fen: string): boolean {
  return position(fen)?.isCheck() ?? false;
}
