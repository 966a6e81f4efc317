import { describe, expect, test } from 'vitest';
import { parse_info_line, parse_option_line } from './uci_parse';

const START = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';
const AFTER_E4 = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1';

describe('option lines', () => {
  test.each([
    ['option name Skill Level type spin default 20 min 0 max 20', { name: 'Skill Level', type: 'spin', default: '20', min: 0, max: 20 }],
    ['option name Threads type spin default 1 min 1 max x', { name: 'Threads', type: 'spin', default: '1', min: 1 }],
    ['option name Ponder type check default false', { name: 'Ponder', type: 'check', default: 'false' }],
    ['option name Clear Hash type button', { name: 'Clear Hash', type: 'button' }],
    ['option name EvalFile type string default nn-1.nnue', { name: 'EvalFile', type: 'string', default: 'nn-1.nnue' }],
    [
      'option name Style type combo default Solid Play var Solid Play var Risky var Normal',
      { name: 'Style', type: 'combo', default: 'Solid Play', vars: ['Solid Play', 'Risky', 'Normal'] },
    ],
  ])('%s', (line, option) => expect(parse_option_line(line)).toEqual(option));

  test.each(['option name type spin', 'option name X type slider', 'id name Stockfish', 'option Hash type spin'])('refuses %s', (line) =>
    expect(parse_option_line(line)).toBeNull(),
  );
});

describe('info lines', () => {
  test('a second line with Black to move is turned to White’s side', () => {
    expect(parse_info_line('info depth 20 seldepth 28 multipv 2 score cp -35 nodes 123 nps 456 pv d7d5 c2c4', AFTER_E4)).toEqual({
      multipv: 2,
      depth: 20,
      cp: 35,
      mate: null,
      san: ['d5', 'c4'],
      uci: ['d7d5', 'c2c4'],
    });
  });

  test.each([
    ['score mate 3, Black to move', 'info depth 9 score mate 3 pv e7e5', AFTER_E4, { cp: null, mate: -3, multipv: 1 }],
    ['score cp 0 stays 0', 'info depth 9 score cp 0 lowerbound pv d7d5', AFTER_E4, { cp: 0, mate: null }],
    ['no score', 'info depth 1 pv e2e4', START, { cp: null, mate: null, san: ['e4'] }],
    ['an illegal move ends the SAN', 'info depth 5 score cp 20 pv e2e4 e2e4 e7e5', START, { san: ['e4'], uci: ['e2e4', 'e2e4', 'e7e5'] }],
    ['an unreadable FEN gives no SAN', 'info depth 5 score cp 20 pv e2e4', 'nonsense', { san: [], cp: 20 }],
    [
      'eight moves in SAN only',
      'info depth 5 score cp 20 pv g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6',
      START,
      { san: ['Nf3', 'Nf6', 'Ng1', 'Ng8', 'Nf3', 'Nf6', 'Ng1', 'Ng8'] },
    ],
  ])('%s', (_name, line, fen, expected) => expect(parse_info_line(line, fen)).toMatchObject(expected));

  test.each(['info depth 10 currmove e2e4', 'info score cp 10 pv e2e4', 'bestmove e2e4', 'info depth 3 pv '])('ignores %s', (line) =>
    expect(parse_info_line(line, START)).toBeNull(),
  );
});
