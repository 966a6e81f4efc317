import { describe, expect, it } from 'vitest';
import { play_san } from '../chess/board_moves';
import { START_FEN } from '../chess/position_key';
import type { NextMoveStats, PositionStats } from '../endpoints/positions';
import { preview_line } from './line_preview';

const stats = (moves: [string, number][]): PositionStats => ({
  found: moves.length > 0,
  total: moves.reduce((n, [, count]) => n + count, 0),
  white: 0,
  draws: 0,
  black: 0,
  partial: false,
  nextMoves: moves.map(([san, count]) => ({ san, count }) as NextMoveStats),
});

const after = (...sans: string[]) => sans.reduce((fen, san) => play_san(fen, san)!.fen_after, START_FEN);

describe('preview_line', () => {
  it('follows the most played move of each position until one has no games', async () => {
    const answers = new Map([
      [after('e4'), stats([['e6', 3], ['c5', 9]])],
      [after('e4', 'c5'), stats([['Nf3', 5]])],
      [after('e4', 'c5', 'Nf3'), stats([])],
    ]);
    const asked: string[] = [];
    const line = await preview_line(after('e4'), async (fen) => {
      asked.push(fen);
      return answers.get(fen) ?? stats([]);
    });
    expect(line).toEqual(['c5', 'Nf3']);
    expect(asked).toHaveLength(3);
  });

  it('ends after six moves', async () => {
    const shuffle = ['Nf6', 'Nf3', 'Ng8', 'Ng1', 'Nf6', 'Nf3', 'Ng8'];
    let calls = 0;
    const line = await preview_line(after('e4'), async () => stats([[shuffle[calls++]!, 1]]));
    expect(line).toEqual(shuffle.slice(0, 6));
    expect(calls).toBe(6);
  });
});
