import { build_tree_index, children_of, type TreeIndex } from '../game/tree_index';
import type { GameHeader, MoveNode } from '../game/game_types';

export type PgnHeader = Partial<
  Pick<
    GameHeader,
    | 'event'
    | 'site'
    | 'gameDate'
    | 'round'
    | 'white'
    | 'black'
    | 'result'
    | 'eco'
    | 'opening'
    | 'whiteElo'
    | 'blackElo'
    | 'annotator'
    | 'timeControl'
    | 'startingFen'
    | 'startingComment'
  >
>;

type TagValue = string | number | null | undefined;

const SQUARE = /^[a-h][1-8]$/;

const PGN_COLORS: [letter: string, r: number, g: number, b: number][] = [
  ['R', 235, 64, 52],
  ['G', 52, 199, 89],
  ['B', 59, 130, 246],
  ['Y', 250, 204, 21],
];

function is_set(value: TagValue): value is string | number {
  return value !== null && value !== undefined && value !== '';
}

// Free-text values must not break the tag pair's quotes or its single line.
function clean_tag(value: string): string {
  return value.replaceAll('"', "'").replace(/[\r\n]+/g, ' ');
}

function tag_pairs(header: PgnHeader): string[] {
  const free = (value: TagValue): string => (is_set(value) ? clean_tag(String(value)) : '?');
  const tags: [string, string][] = [
    ['Event', free(header.event)],
    ['Site', free(header.site)],
    ['Date', is_set(header.gameDate) ? header.gameDate.replaceAll('-', '.') : '????.??.??'],
    ['Round', free(header.round)],
    ['White', free(header.white)],
    ['Black', free(header.black)],
    ['Result', is_set(header.result) ? header.result : '*'],
  ];
  const optional: [string, TagValue, boolean][] = [
    ['ECO', header.eco, false],
    ['Opening', header.opening, true],
    ['WhiteElo', header.whiteElo, false],
    ['BlackElo', header.blackElo, false],
    ['Annotator', header.annotator, true],
    ['TimeControl', header.timeControl, false],
    ['FEN', header.startingFen, false],
  ];
  for (const [name, value, cleaned] of optional) {
    if (is_set(value)) tags.push([name, cleaned ? clean_tag(String(value)) : String(value)]);
  }
  return tags.map(([name, value]) => `[${name} "${value}"]`);
}

function comment(text: string): string {
  return `{ ${text.replaceAll('{', '(').replaceAll('}', ')')} }`;
}

function has_text(text: string | null | undefined): text is string {
  return typeof text === 'string' && text.trim() !== '';
}

function read_rgb(color: string): [number, number, number] | null {
  const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(color);
  if (hex) return [parseInt(hex[1] ?? '', 16), parseInt(hex[2] ?? '', 16), parseInt(hex[3] ?? '', 16)];
  const fn = /^rgba?\(([^)]*)\)$/i.exec(color);
  if (!fn) return null;
  const [r, g, b] = (fn[1] ?? '').split(/[\s,/]+/).filter((part) => part !== '').map((part) => (/^\d+(\.\d+)?$/.test(part) ? Number(part) : NaN));
  if (r === undefined || g === undefined || b === undefined || [r, g, b].some(Number.isNaN)) return null;
  return [r, g, b];
}

// PGN drawing commands know only four colours; any other colour becomes the nearest of them.
export function pgn_color_letter(color: string | null | undefined): string {
  const trimmed = (color ?? '').trim();
  if (/^[rgby]$/i.test(trimmed)) return trimmed.toUpperCase();
  const rgb = read_rgb(trimmed);
  if (!rgb) return 'G';
  let best = 'G';
  let best_distance = Infinity;
  for (const [letter, r, g, b] of PGN_COLORS) {
    const distance = (rgb[0] - r) ** 2 + (rgb[1] - g) ** 2 + (rgb[2] - b) ** 2;
    if (distance < best_distance) [best, best_distance] = [letter, distance];
  }
  return best;
}

const two = (value: number): string => String(value).padStart(2, '0');

export function clock_command(clk: number): string {
  const millis = Math.round(clk * 1000);
  const hours = Math.floor(millis / 3_600_000);
  const minutes = Math.floor((millis % 3_600_000) / 60_000);
  const seconds = Math.floor((millis % 60_000) / 1000);
  const fraction = millis % 1000 === 0 ? '' : `.${String(millis % 1000).padStart(3, '0').replace(/0+$/, '')}`;
  return `[%clk ${hours}:${two(minutes)}:${two(seconds)}${fraction}]`;
}

function drawing_commands(node: MoveNode): string[] {
  const squares = new Map<string, string>();
  for (const { sq, color } of node.cbAnnotations?.squares ?? []) squares.set(sq, color);
  for (const [sq, color] of Object.entries(node.boardAnnotations?.squares ?? {})) squares.set(sq, color);
  const arrows = new Map<string, string>();
  for (const { from, to, color } of node.cbAnnotations?.arrows ?? []) arrows.set(`${from},${to}`, color);
  for (const [from, to, color] of node.boardAnnotations?.arrows ?? []) arrows.set(`${from},${to}`, color);

  const square_list = [...squares].filter(([sq]) => SQUARE.test(sq)).map(([sq, color]) => pgn_color_letter(color) + sq);
  const arrow_list = [...arrows]
    .map(([key, color]) => ({ squares: key.split(','), color }))
    .filter(({ squares: ends }) => ends.every((sq) => SQUARE.test(sq)))
    .map(({ squares: ends, color }) => pgn_color_letter(color) + ends.join(''));
  const commands: string[] = [];
  if (square_list.length > 0) commands.push(`[%csl ${square_list.join(',')}]`);
  if (arrow_list.length > 0) commands.push(`[%cal ${arrow_list.join(',')}]`);
  return commands;
}

function after_comment(node: MoveNode): string | null {
  const clk = node.cbAnnotations?.clk;
  const parts = [
    ...(typeof clk === 'number' && Number.isFinite(clk) && clk >= 0 ? [clock_command(clk)] : []),
    ...drawing_commands(node),
    ...(has_text(node.commentAfter) ? [node.commentAfter.trim()] : []),
  ];
  return parts.length > 0 ? comment(parts.join(' ')) : null;
}

function numbered_san(node: MoveNode, numbered: boolean): string {
  if (node.isWhiteMove) return `${node.moveNumber}. ${node.moveSan}`;
  return numbered ? `${node.moveNumber}... ${node.moveSan}` : node.moveSan;
}

function move_token(node: MoveNode, numbered: boolean): string {
  const nags = [node.nag, node.nag2, node.cbAnnotations?.nag3].filter((nag): nag is number => typeof nag === 'number');
  return numbered_san(node, numbered) + nags.map((nag) => ` $${nag}`).join('');
}

function main_child(children: MoveNode[]): MoveNode | undefined {
  return children.find((child) => child.isMainLine) ?? children[0];
}

// One line from `first` down, with the alternatives to `first` as variations after it.
function write_line(index: TreeIndex, first: MoveNode, alternatives: MoveNode[], visited: Set<string>): string[] {
  const tokens: string[] = [];
  let node: MoveNode | undefined = first;
  let others = alternatives;
  let numbered = true;
  while (node && !visited.has(node.id)) {
    visited.add(node.id);
    if (has_text(node.commentBefore)) {
      tokens.push(comment(node.commentBefore.trim()));
      numbered = true;
    }
    tokens.push(move_token(node, numbered));
    numbered = false;
    const after = after_comment(node);
    if (after !== null) {
      tokens.push(after);
      numbered = true;
    }
    for (const other of others) {
      tokens.push(`(${write_line(index, other, [], visited).join(' ')})`);
      numbered = true;
    }
    const children = children_of(index, node.id);
    // Without a main-line child the main line ends here; each side line repeats this move so it cannot read as the main line.
    if (node.isMainLine && children.length > 0 && !children.some((child) => child.isMainLine)) {
      const repeated = numbered_san(node, true);
      for (const child of children) tokens.push(`(${repeated} ${write_line(index, child, [], visited).join(' ')})`);
      return tokens;
    }
    const next = main_child(children);
    others = children.filter((child) => child !== next);
    node = next;
  }
  return tokens;
}

export function write_pgn_game(header: PgnHeader, nodes: MoveNode[]): string {
  const index = build_tree_index(nodes);
  const roots = children_of(index, null);
  const first = main_child(roots);
  const movetext: string[] = [];
  if (has_text(header.startingComment)) movetext.push(comment(header.startingComment.trim()));
  if (first) movetext.push(...write_line(index, first, roots.filter((root) => root !== first), new Set()));
  movetext.push(is_set(header.result) ? header.result : '*');
  return `${tag_pairs(header).join('\n')}\n\n${movetext.join(' ')}\n`;
}
