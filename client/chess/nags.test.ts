import { describe, expect, it } from 'vitest';
import { EVAL_GROUPS, nag_class, nag_glyph, push_nag_key, split_nags, suffix_nag, toggle_nag } from './nags';

describe('nag_glyph', () => {
  it.each([
    [1, '!'],
    [4, '??'],
    [7, '□'],
    [14, '⩲'],
    [18, '+\u2212'],
    [19, '\u2212+'],
    [44, '=/∞'],
    [45, '∞/='],
    [33, '⟳'],
    [133, '⇆'],
    [146, 'N'],
    [147, '×'],
    [8, ''],
    [200, ''],
  ])('$%i → %j', (nag, glyph) => {
    expect(nag_glyph(nag)).toBe(glyph);
  });

  it('every offered evaluation has a glyph', () => {
    for (const group of EVAL_GROUPS) {
      expect(group.nags).toContain(group.default);
      for (const nag of group.nags) expect(nag_glyph(nag)).not.toBe('');
    }
  });
});

describe('nag_class', () => {
  it.each([
    [1, 'quality'],
    [6, 'quality'],
    [7, 'evaluation'],
    [16, 'evaluation'],
    [140, 'evaluation'],
  ])('$%i is %s', (nag, cls) => {
    expect(nag_class(nag)).toBe(cls);
  });
});

describe('split_nags', () => {
  it.each([
    [1, 16, { quality: 1, evaluation: 16 }],
    [16, 1, { quality: 1, evaluation: 16 }],
    [null, 2, { quality: 2, evaluation: null }],
    [10, null, { quality: null, evaluation: 10 }],
    [1, 3, { quality: 1, evaluation: null }],
    [14, 19, { quality: null, evaluation: 14 }],
    [null, null, { quality: null, evaluation: null }],
  ])('nag %j, nag2 %j', (nag, nag2, expected) => {
    expect(split_nags(nag, nag2)).toEqual(expected);
  });
});

describe('toggle_nag', () => {
  it.each([
    ['the same quality NAG removes it', { nag: 1, nag2: 10 }, 1, { nag: null, nag2: 10 }],
    ['another quality NAG replaces it', { nag: 1, nag2: 10 }, 2, { nag: 2, nag2: 10 }],
    ['an evaluation replaces the evaluation and keeps the quality', { nag: 1, nag2: 10 }, 16, { nag: 1, nag2: 16 }],
    ['the same evaluation removes it', { nag: 5, nag2: 16 }, 16, { nag: 5, nag2: null }],
    ['a swapped record is written back in order', { nag: 16, nag2: 1 }, 13, { nag: 1, nag2: 13 }],
    ['a first NAG on a bare node', { nag: null, nag2: null }, 10, { nag: null, nag2: 10 }],
    ['a symbol goes into the evaluation field', { nag: 3, nag2: null }, 36, { nag: 3, nag2: 36 }],
  ])('%s', (_, node, nag, expected) => {
    expect(toggle_nag(node, nag)).toEqual(expected);
  });
});

describe('suffix_nag', () => {
  it.each([
    ['!', 1],
    ['?', 2],
    ['!!', 3],
    ['??', 4],
    ['!?', 5],
    ['?!', 6],
    ['', null],
    ['!!!', null],
    ['=', null],
    ['toString', null],
  ])('%j → %j', (text, nag) => {
    expect(suffix_nag(text)).toBe(nag);
  });
});

describe('push_nag_key', () => {
  it('collects keys for one node, keeping the last two', () => {
    let buffer = { nodeId: null as string | null, keys: '' };
    const seen: string[] = [];
    for (const key of ['!', '?', '?'] as const) {
      buffer = push_nag_key(buffer, 'n1', key);
      seen.push(buffer.keys);
    }
    expect(seen).toEqual(['!', '!?', '??']);
    expect(buffer.nodeId).toBe('n1');
  });

  it('restarts for another node', () => {
    expect(push_nag_key({ nodeId: 'n1', keys: '!' }, 'n2', '?')).toEqual({ nodeId: 'n2', keys: '?' });
    expect(push_nag_key({ nodeId: 'n1', keys: '!' }, null, '!')).toEqual({ nodeId: null, keys: '!' });
  });
});
