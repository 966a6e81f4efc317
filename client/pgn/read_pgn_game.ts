import { Chess } from 'chessops/chess';
import { parseFen } from 'chessops/fen';
import { play_san } from '../chess/board_moves';
import { parse_clock_comment } from '../chess/clock';
import { child_move_number } from '../chess/move_numbers';
import { nag_storage_class, split_suffix } from '../chess/nags';
import { position_key, START_FEN } from '../chess/position_key';
import type { CbAnnotations } from '../game/game_types';

export interface ParsedPgnNode {
  tempId: number;
  parentTempId: number | null;
  san: string;
  uci: string;
  fenAfter: string;
  moveNumber: number;
  isWhiteMove: boolean;
  isMainLine: boolean;
  orderIndex: number;
  nag: number | null;
  nag2: number | null;
  commentBefore: string | null;
  commentAfter: string | null;
  cbAnnotations: CbAnnotations | null;
}

export interface ParsedPgnGame {
  headers: Record<string, string>;
  // The FEN tag as written; null when the game starts from the start position.
  startingFen: string | null;
  startingComment: string | null;
  nodes: ParsedPgnNode[];
}

interface ReadState {
  parent: ParsedPgnNode | null;
  position: string;
  parentOnMainLine: boolean;
  lastMove: ParsedPgnNode | null;
  pendingBefore: string | null;
}

const TAG_PAIR = /^\s*\[(\w+)\s+"((?:[^"\\]|\\.)*)"\]\s*$/;
const RESULTS = new Set(['1-0', '0-1', '1/2-1/2', '*']);
const NOT_TOKEN = /[\s{}();$]/;

function is_valid_fen(fen: string): boolean {
  const setup = parseFen(fen);
  return setup.isOk && Chess.fromSetup(setup.value).isOk;
}

function join_text(existing: string | null, text: string): string {
  return existing === null ? text : `${existing} ${text}`;
}

// Symbols other than quality and evaluation have no field of their own, so they live in cbAnnotations.
function attach_nag(node: ParsedPgnNode | null, nag: number): void {
  if (node === null || !(nag > 0)) return;
  const storage = nag_storage_class(nag);
  if (storage === 'quality') node.nag = nag;
  else if (storage === 'evaluation') node.nag2 = nag;
  else node.cbAnnotations = { ...node.cbAnnotations, nag3: nag };
}

function split_headers(lines: string[]): { headers: Record<string, string>; movetextStart: number } {
  const headers: Record<string, string> = {};
  let index = 0;
  for (; index < lines.length; index++) {
    const line = lines[index] ?? '';
    const match = TAG_PAIR.exec(line);
    if (match) headers[match[1] ?? ''] = (match[2] ?? '').replaceAll('\\"', '"');
    else if (line.trim() !== '') break;
  }
  return { headers, movetextStart: index };
}

// Reads the first game of the text; a FEN tag that the rules refuse gives null.
export function read_pgn_game(text: string): ParsedPgnGame | null {
  const lines = text.replace(/\r\n?/g, '\n').split('\n');
  const { headers, movetextStart } = split_headers(lines);
  const fen_tag = headers.FEN?.trim() ?? '';
  const starting_position = fen_tag === '' ? START_FEN : fen_tag;
  if (!is_valid_fen(starting_position)) return null;

  const movetext = lines.slice(movetextStart).join('\n');
  const nodes: ParsedPgnNode[] = [];
  const position_before = new Map<number, string>();
  const children_count = new Map<number | null, number>();
  const saved: ReadState[] = [];
  let startingComment: string | null = null;
  let state: ReadState = { parent: null, position: starting_position, parentOnMainLine: true, lastMove: null, pendingBefore: null };

  const add_comment = (raw: string) => {
    const { text: comment, clk } = parse_clock_comment(raw);
    const move = state.lastMove;
    if (move) {
      if (comment !== null) move.commentAfter = join_text(move.commentAfter, comment);
      if (clk !== null) move.cbAnnotations = { ...move.cbAnnotations, clk };
    } else if (nodes.length === 0 && saved.length === 0) {
      if (comment !== null) startingComment = join_text(startingComment, comment);
    } else if (comment !== null) {
      state.pendingBefore = join_text(state.pendingBefore, comment);
    }
  };

  const play = (san: string): ParsedPgnNode | null => {
    const played = play_san(state.position, san);
    if (!played) return null;
    const parentTempId = state.parent?.tempId ?? null;
    const orderIndex = children_count.get(parentTempId) ?? 0;
    children_count.set(parentTempId, orderIndex + 1);
    const { moveNumber, isWhiteMove } = child_move_number(null, state.position);
    const node: ParsedPgnNode = {
      tempId: nodes.length,
      parentTempId,
      san: played.san,
      uci: played.uci,
      fenAfter: position_key(played.fen_after),
      moveNumber,
      isWhiteMove,
      isMainLine: state.parentOnMainLine && orderIndex === 0,
      orderIndex,
      nag: null,
      nag2: null,
      commentBefore: state.pendingBefore,
      commentAfter: null,
      cbAnnotations: null,
    };
    nodes.push(node);
    position_before.set(node.tempId, state.position);
    state = { parent: node, position: played.fen_after, parentOnMainLine: node.isMainLine, lastMove: node, pendingBefore: null };
    return node;
  };

  const start_variation = () => {
    saved.push(state);
    const move = state.lastMove;
    if (move === null) {
      state = { ...state, parentOnMainLine: false, pendingBefore: null };
      return;
    }
    const parent = move.parentTempId === null ? null : (nodes[move.parentTempId] ?? null);
    const position = position_before.get(move.tempId) ?? state.position;
    state = { parent, position, parentOnMainLine: false, lastMove: null, pendingBefore: null };
  };

  // Returns false when the token ends the game.
  const read_token = (token: string): boolean => {
    if (RESULTS.has(token)) return saved.length > 0;
    const san_part = token.replace(/^\d+(\.+|$)/, '');
    if (/^\.*$/.test(san_part)) return true;
    const { rest, nag } = split_suffix(san_part);
    if (rest === '') {
      if (nag !== null) attach_nag(state.lastMove, nag);
      return true;
    }
    const node = play(rest);
    if (node && nag !== null) attach_nag(node, nag);
    return true;
  };

  let at = 0;
  while (at < movetext.length) {
    const char = movetext[at] ?? '';
    if (/\s/.test(char)) {
      at++;
    } else if (char === '{' || char === ';') {
      const end_char = char === '{' ? '}' : '\n';
      const end = movetext.indexOf(end_char, at + 1);
      const stop = end === -1 ? movetext.length : end;
      add_comment(movetext.slice(at + 1, stop));
      at = stop + 1;
    } else if (char === '(') {
      start_variation();
      at++;
    } else if (char === ')') {
      state = saved.pop() ?? state;
      at++;
    } else if (char === '[' && saved.length === 0 && nodes.length > 0) {
      break;
    } else if (char === '$') {
      const digits = /^\d+/.exec(movetext.slice(at + 1, at + 12))?.[0] ?? '';
      if (digits !== '') attach_nag(state.lastMove, Number(digits));
      at += 1 + digits.length;
    } else {
      let end = at;
      while (end < movetext.length && !NOT_TOKEN.test(movetext[end] ?? '')) end++;
      // A stray "}" is the only character that gets here without starting a token.
      if (end === at) end++;
      if (!read_token(movetext.slice(at, end))) break;
      at = end;
    }
  }

  return { headers, startingFen: fen_tag === '' ? null : fen_tag, startingComment, nodes };
}
