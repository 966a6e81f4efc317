// The analysis board's whole state, how its address reads and how it survives a reload (session storage).
import { Chess } from 'chessops/chess';
import { parseFen } from 'chessops/fen';
import { fen_fields, position_key, repair_fen, START_FEN } from '../chess/position_key';
import type { LocalNode } from './local_tree';
import { normalise_tree } from './local_tree';

export interface BoardState {
  entryFen: string;
  rootFen: string;
  nodes: LocalNode[];
  currentId: string | null;
  flipped: boolean;
  white: string;
  black: string;
  event: string;
  // Other header fields of a loaded game, saved with it.
  meta: Record<string, string>;
}

export const DRAFT_KEY = 'qmTablesDraft';

export function playable_fen(fen: string | null | undefined): string | null {
  if (!fen || fen.trim() === '') return null;
  const fields = fen_fields(fen);
  const full = repair_fen(fields.length === 4 ? `${fields.join(' ')} 0 1` : fen.trim());
  const setup = parseFen(full);
  return setup.isOk && Chess.fromSetup(setup.value).isOk ? full : null;
}

export interface Address {
  fen: string;
  orientation: 'white' | 'black';
  title: string | null;
}

// A bad `fen` gives the start position; the side to move faces the user unless `orientation` says otherwise.
export function read_address(params: URLSearchParams): Address {
  const fen = playable_fen(params.get('fen')) ?? START_FEN;
  const asked = params.get('orientation');
  const orientation = asked === 'white' || asked === 'black' ? asked : fen_fields(fen)[1] === 'b' ? 'black' : 'white';
  return { fen, orientation, title: params.get('title')?.trim() || null };
}

export function empty_board(address: Address): BoardState {
  return { entryFen: address.fen, rootFen: address.fen, nodes: [], currentId: null, flipped: address.orientation === 'black', white: '', black: '', event: '', meta: {} };
}

export const has_header = (state: BoardState) => !!(state.white || state.black || state.event || Object.keys(state.meta).length);
export const is_empty = (state: BoardState) => state.nodes.length === 0 && !has_header(state);

export function draft_text(state: BoardState): string {
  const { entryFen, rootFen, nodes, currentId, flipped, white, black, event, meta } = state;
  return JSON.stringify({ v: 1, entryFen, rootFen, nodes, currentId, flipped, white, black, event, meta });
}

// An empty board clears only its own entry position's snapshot, never another board's.
export function write_draft(storage: Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>, state: BoardState): void {
  if (!is_empty(state)) return storage.setItem(DRAFT_KEY, draft_text(state));
  if (read_draft(storage.getItem(DRAFT_KEY), state.entryFen)) storage.removeItem(DRAFT_KEY);
}

const text = (value: unknown) => (typeof value === 'string' ? value : '');
const int = (value: unknown, fallback: number) => (Number.isInteger(value) ? (value as number) : fallback);
const nullable = <T>(value: unknown, is: (v: unknown) => boolean): T | null => (is(value) ? (value as T) : null);
const is_text = (v: unknown) => typeof v === 'string';
const is_int = (v: unknown) => Number.isInteger(v);
const is_object = (v: unknown) => typeof v === 'object' && v !== null && !Array.isArray(v);

// Anything that does not hold together (another entry position, a move pointing at no node, a position
// that cannot be played) reads as no snapshot at all.
export function read_draft(raw: string | null, entry_fen: string): BoardState | null {
  let value: unknown;
  try {
    value = raw === null ? null : JSON.parse(raw);
  } catch {
    return null;
  }
  if (!is_object(value)) return null;
  const d = value as Record<string, unknown>;
  if (d.v !== 1 || typeof d.entryFen !== 'string' || typeof d.rootFen !== 'string' || !Array.isArray(d.nodes)) return null;
  if (position_key(d.entryFen) !== position_key(entry_fen)) return null;
  const rootFen = playable_fen(d.rootFen);
  if (!rootFen) return null;
  const raw_nodes = d.nodes as unknown[];
  if (!raw_nodes.every((n) => is_object(n) && ['id', 'fen', 'moveSan'].every((k) => is_text((n as Record<string, unknown>)[k])))) return null;
  const nodes = (raw_nodes as Record<string, unknown>[]).map(read_node);
  if (nodes.some((n) => !playable_fen(n.fen))) return null;
  const ids = new Set(nodes.map((n) => n.id));
  if (nodes.some((n) => n.parentId !== null && !ids.has(n.parentId))) return null;
  const currentId = d.currentId === null || d.currentId === undefined ? null : d.currentId;
  if (currentId !== null && (typeof currentId !== 'string' || !ids.has(currentId))) return null;
  const meta: Record<string, string> = {};
  if (is_object(d.meta)) for (const [k, v] of Object.entries(d.meta as object)) if (typeof v === 'string' && v) meta[k] = v;
  const state: BoardState = {
    entryFen: entry_fen,
    rootFen,
    nodes: normalise_tree(nodes),
    currentId,
    flipped: d.flipped === true,
    white: text(d.white),
    black: text(d.black),
    event: text(d.event),
    meta,
  };
  if (state.currentId !== null && !state.nodes.some((n) => n.id === state.currentId)) state.currentId = null;
  return is_empty(state) ? null : state;
}

function read_node(n: Record<string, unknown>): LocalNode {
  return {
    id: n.id as string,
    parentId: typeof n.parentId === 'string' ? n.parentId : null,
    fen: n.fen as string,
    fenHash: '',
    moveSan: n.moveSan as string,
    moveUci: text(n.moveUci),
    moveNumber: Math.max(1, int(n.moveNumber, 1)),
    isWhiteMove: n.isWhiteMove !== false,
    isMainLine: n.isMainLine === true,
    orderIndex: int(n.orderIndex, 0),
    nag: nullable(n.nag, is_int),
    nag2: nullable(n.nag2, is_int),
    commentBefore: nullable(n.commentBefore, is_text),
    commentAfter: nullable(n.commentAfter, is_text),
    cbAnnotations: nullable(n.cbAnnotations, is_object),
    boardAnnotations: nullable(n.boardAnnotations, is_object),
    tags: [],
  };
}

// Ids go on counting above those a snapshot brought back.
export function highest_local_id(nodes: { id: string }[]): number {
  return nodes.reduce((top, node) => Math.max(top, Number(/^loc-(\d+)$/.exec(node.id)?.[1] ?? 0)), 0);
}
