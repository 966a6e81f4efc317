import { describe, expect, it } from 'vitest';
import { main_gap, numbered_line, row_depth, shown_rows, type RowStatus } from './coverage_rows';

const row = (text: string, status: RowStatus, games: number) => ({ line: text.split(' '), status, games });

describe('coverage rows', () => {
  it('hide a covered line continued by exactly one line a move later with the same games', () => {
    const rows = [row('e4 e5', 'covered', 30), row('e4 e5 Nf3 Nc6', 'covered', 30), row('e4 c5', 'gap', 10)];
    expect(shown_rows(rows).map((r) => r.line.join(' '))).toEqual(['e4 e5 Nf3 Nc6', 'e4 c5']);
  });

  it.each([
    ['a second continuation', [row('e4 e5 Nf3 Nc6', 'covered', 20), row('e4 e5 Bc4 Nf6', 'covered', 10)]],
    ['fewer games further on', [row('e4 e5 Nf3 Nc6', 'covered', 25)]],
    ['a continuation only one ply on', [row('e4 e5 Nf3', 'covered', 30)]],
  ])('keep the covered line with %s', (_, more) => {
    expect(shown_rows([row('e4 e5', 'covered', 30), ...more])[0]!.line).toEqual(['e4', 'e5']);
  });

  it('keep a gap row whatever follows', () => {
    expect(shown_rows([row('d4 d5', 'gap', 5), row('d4 d5 c4 e6', 'covered', 5)])).toHaveLength(2);
  });

  it('indent by full moves beyond the first, at most six', () => {
    expect([1, 2, 3, 4, 20].map((plies) => row_depth(Array(plies).fill('x')))).toEqual([0, 0, 1, 1, 6]);
  });

  it('pick the gap with most games and number the line', () => {
    expect(main_gap([row('e4 e5', 'covered', 90), row('e4 c5', 'gap', 8), row('e4 e6', 'gap', 12)])!.line).toEqual(['e4', 'e6']);
    expect(main_gap([row('e4', 'covered', 1)])).toBeNull();
    expect(numbered_line(['e4', 'e5', 'Nf3'])).toEqual(['1.e4', 'e5', '2.Nf3']);
  });
});
