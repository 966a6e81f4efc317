import { describe, expect, test } from 'vitest';
import { play_san } from '../../chess/board_moves';
import { START_FEN } from '../../chess/position_key';
import { end_by_rules, numbered_moves, out_of_time, random_side, resigned, verdict } from './game_rules';
import { practice_pgn } from './practice_pgn';

function walk(start: string, sans: string[]): string[] {
  const fens = [start];
  for (const san of sans) fens.push(play_san(fens[fens.length - 1]!, san)!.fen_after);
  return fens;
}

describe('the end of a game', () => {
  test.each([
    ['checkmate by Black', START_FEN, ['f3', 'e5', 'g4', 'Qh4#'], { result: '0-1', reason: 'checkmate' }],
    ['checkmate by White', '6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1', ['Ra8#'], { result: '1-0', reason: 'checkmate' }],
    ['stalemate', 'k7/8/1Q6/8/8/8/8/7K w - - 0 1', ['Qc7'], { result: '1/2-1/2', reason: 'stalemate' }],
    ['bare kings', '7k/8/8/8/3p4/4K3/8/8 w - - 0 1', ['Kxd4'], { result: '1/2-1/2', reason: 'insufficient' }],
    ['threefold repetition', START_FEN, ['Nf3', 'Nf6', 'Ng1', 'Ng8', 'Nf3', 'Nf6', 'Ng1', 'Ng8'], { result: '1/2-1/2', reason: 'repetition' }],
    ['fifty moves', '8/8/8/3k4/8/8/1R6/3K4 w - - 99 80', ['Rb3'], { result: '1/2-1/2', reason: 'draw' }],
    ['nothing yet', START_FEN, ['Nf3', 'Nf6', 'Ng1', 'Ng8'], null],
  ])('%s', (_name, start, sans, end) => expect(end_by_rules(walk(start, sans))).toEqual(end));

  test('resigning loses; a flag loses unless the other side cannot mate', () => {
    expect(resigned('b')).toEqual({ result: '1-0', reason: 'resign' });
    expect(out_of_time('w', START_FEN)).toEqual({ result: '0-1', reason: 'flag' });
    expect(out_of_time('w', '8/8/8/3k4/8/8/1R6/3K4 w - - 0 1')).toEqual({ result: '1/2-1/2', reason: 'flag' });
  });
});

test.each([
  ['win', '1-0', 'w', 'won'],
  ['win', '1/2-1/2', 'w', 'missed'],
  ['win', '0-1', 'b', 'won'],
  ['draw', '1/2-1/2', 'b', 'held'],
  ['draw', '0-1', 'b', 'held'],
  ['draw', '1-0', 'b', 'missed'],
  ['play', '0-1', 'w', null],
] as const)('goal %s, result %s as %s: %s', (goal, result, user, expected) => expect(verdict(goal, result, user)).toBe(expected));

test('"Random" follows the previous game\'s length', () => {
  expect([null, 0, 1, 2, 37].map(random_side)).toEqual(['w', 'w', 'b', 'w', 'b']);
});

test('moves are numbered from the start position, a first Black move with an ellipsis', () => {
  expect(numbered_moves('8/4k3/8/4K3/4P3/8/8/8 b - - 0 1', ['Kd7', 'Kf6', 'Ke7']).map((m) => `${m.number ?? ''}${m.san}`)).toEqual(['1…Kd7', '2.Kf6', 'Ke7']);
  expect(numbered_moves(START_FEN.replace(' 1', ' 12'), ['e4', 'e5']).map((m) => m.number)).toEqual(['12.', null]);
});

describe('the PGN of a finished game', () => {
  test('a position: its title, the user as Jo, the set-up position', () => {
    const start = '8/4k3/8/4K3/4P3/8/8/8 w - - 0 1';
    expect(practice_pgn({ event: 'King and pawn vs king: draw #1', user: 'b', level: 8, result: '0-1', start_fen: start, sans: ['Kd5', 'Kd7'], time_control: null })).toBe(
      [
        '[Event "King and pawn vs king: draw #1"]',
        '[Site "quillmate"]',
        '[White "Stockfish (nivell 8)"]',
        '[Black "Jo"]',
        '[Result "0-1"]',
        '[SetUp "1"]',
        `[FEN "${start}"]`,
        '',
        '1.Kd5 Kd7 0-1',
        '',
      ].join('\n'),
    );
  });

  test('a full game: its time control, no set-up; a Black first move gets three dots', () => {
    const pgn = practice_pgn({ event: 'Blitz vs Stockfish', user: 'w', level: 4, result: '1/2-1/2', start_fen: START_FEN, sans: ['e4'], time_control: { initial: 180, increment: 2 } });
    expect(pgn).toContain('[White "Jo"]\n[Black "Stockfish (nivell 4)"]\n[Result "1/2-1/2"]\n[TimeControl "180+2"]\n\n1.e4 1/2-1/2');
    expect(pgn).not.toContain('FEN');
    const black_first = practice_pgn({ event: 'x', user: 'w', level: 1, result: '1-0', start_fen: '8/4k3/8/4K3/4P3/8/8/8 b - - 0 1', sans: ['Kd7'], time_control: null });
    expect(black_first).toContain('\n1...Kd7 1-0');
  });
});
