const GLYPHS: Record<number, string> = {
  1: '!',
  2: '?',
  3: '!!',
  4: '??',
  5: '!?',
  6: '?!',
  7: '□',
  10: '=',
  13: '∞',
  14: '⩲',
  15: '⩱',
  16: '±',
  17: '∓',
  18: '+−',
  19: '−+',
  22: '⨀',
  23: '⨀',
  32: '⟳',
  33: '⟳',
  36: '↑',
  37: '↑',
  40: '→',
  41: '→',
  44: '=/∞',
  45: '∞/=',
  132: '⇆',
  133: '⇆',
  140: '△',
  141: '∇',
  142: '⌓',
  146: 'N',
  147: '×',
};

export function nag_glyph(nag: number): string {
  return GLYPHS[nag] ?? '';
}

export const QUALITY_NAGS = [1, 2, 3, 4, 5, 6];

export const EVAL_GROUPS: { key: 'evalWhite' | 'evalEqual' | 'evalBlack'; nags: number[]; default: number }[] = [
  { key: 'evalWhite', nags: [14, 16, 18], default: 16 },
  { key: 'evalEqual', nags: [10, 13, 44], default: 10 },
  { key: 'evalBlack', nags: [15, 17, 19], default: 17 },
];

export const OTHER_SYMBOLS = [36, 40, 32, 132, 140, 141, 7, 147];

export type NagClass = 'quality' | 'evaluation';

// Only the PGN reader tells symbols apart; an edited NAG is either a quality or an evaluation.
export function nag_class(nag: number): NagClass {
  return nag >= 1 && nag <= 6 ? 'quality' : 'evaluation';
}

// Where a NAG read from PGN is stored: `nag`, `nag2`, or `nag3` inside cbAnnotations.
export function nag_storage_class(nag: number): NagClass | 'symbol' {
  if (nag_class(nag) === 'quality') return 'quality';
  return (nag >= 10 && nag <= 21) || nag === 44 || nag === 45 ? 'evaluation' : 'symbol';
}

// Either stored field may hold either class, so both are read in order.
export function split_nags(nag: number | null, nag2: number | null): { quality: number | null; evaluation: number | null } {
  let quality: number | null = null;
  let evaluation: number | null = null;
  for (const value of [nag, nag2]) {
    if (value === null) continue;
    if (nag_class(value) === 'quality') quality ??= value;
    else evaluation ??= value;
  }
  return { quality, evaluation };
}

export function toggle_nag(node: { nag: number | null; nag2: number | null }, nag: number): { nag: number | null; nag2: number | null } {
  const { quality, evaluation } = split_nags(node.nag, node.nag2);
  if (nag_class(nag) === 'quality') return { nag: quality === nag ? null : nag, nag2: evaluation };
  return { nag: quality, nag2: evaluation === nag ? null : nag };
}

const SUFFIXES = new Map([
  ['!!', 3],
  ['??', 4],
  ['!?', 5],
  ['?!', 6],
  ['!', 1],
  ['?', 2],
]);

export function suffix_nag(text: string): number | null {
  return SUFFIXES.get(text) ?? null;
}

// A move token with its trailing glyph taken off ("e4!?" is e4 with NAG 5); the longer glyph wins.
export function split_suffix(token: string): { rest: string; nag: number | null } {
  for (const length of [2, 1]) {
    const nag = token.length >= length ? suffix_nag(token.slice(-length)) : null;
    if (nag !== null) return { rest: token.slice(0, -length), nag };
  }
  return { rest: token, nag: null };
}

export interface NagKeyBuffer {
  nodeId: string | null;
  keys: string;
}

// "!" and "?" typed in a row on one node combine into a two-character glyph.
export function push_nag_key(buffer: NagKeyBuffer, nodeId: string | null, key: '!' | '?'): NagKeyBuffer {
  const keys = buffer.nodeId === nodeId ? buffer.keys + key : key;
  return { nodeId, keys: keys.slice(-2) };
}
