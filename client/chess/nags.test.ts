import { describe, expect, it } from 'vitest';
import cases from '../../chess_cases/nags.json';
import { EVAL_GROUPS, nag_class, nag_glyph, nag_storage_class, OTHER_SYMBOLS, push_nag_key, QUALITY_NAGS, split_nags, split_suffix, suffix_nag, toggle_nag } from './nags';

// The cases are shared with the core's tests: both sides keep the same NAG rules.
describe('NAG rules shared with the core', () => {
  it.each(cases.glyph)('glyph of $nag', ({ nag, glyph }) => {
    expect(nag_glyph(nag) || null).toBe(glyph);
  });

  it.each(cases.class)('class of $nag', ({ nag, editing, storage }) => {
    expect(nag_class(nag)).toBe(editing);
    expect(nag_storage_class(nag)).toBe(storage);
  });

  it.each(cases.split_nags)('split_nags($nag, $nag2)', ({ nag, nag2, quality, evaluation }) => {
    expect(split_nags(nag, nag2)).toEqual({ quality, evaluation });
  });

  it.each(cases.toggle_nag)('toggle $toggle on ($nag, $nag2)', ({ nag, nag2, toggle, result }) => {
    expect(toggle_nag({ nag, nag2 }, toggle)).toEqual(result);
  });

  it.each(cases.suffix)('suffix $text', ({ text, nag }) => {
    expect(suffix_nag(text)).toBe(nag);
  });

  it.each(cases.split_suffix)('split_suffix $token', ({ token, san, nag }) => {
    expect(split_suffix(token)).toEqual({ rest: san, nag });
  });

  it('offers the editing groups, each NAG with a glyph and stored in its class', () => {
    const groups = cases.editing_groups;
    expect(QUALITY_NAGS).toEqual(groups.quality);
    expect(EVAL_GROUPS).toEqual(groups.evaluation);
    expect(OTHER_SYMBOLS).toEqual(groups.symbols);
    const offered: [number[], string][] = [
      [QUALITY_NAGS, 'quality'],
      ...EVAL_GROUPS.map((group): [number[], string] => [group.nags, 'evaluation']),
      [OTHER_SYMBOLS, 'symbol'],
    ];
    for (const [nags, storage] of offered) {
      for (const nag of nags) {
        expect(nag_glyph(nag)).not.toBe('');
        expect(nag_storage_class(nag)).toBe(storage);
      }
    }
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
