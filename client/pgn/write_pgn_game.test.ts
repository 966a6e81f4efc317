import { describe, expect, it } from 'vitest';
import type { MoveNode } from '../game/game_types';
import { make_line, make_nodes } from '../game/testing_nodes';
import { clock_command, pgn_color_letter, write_pgn_game } from './write_pgn_game';

const movetext = (nodes: MoveNode[], result = '*') => write_pgn_game({ result }, nodes).split('\n\n')[1];

describe('write_pgn_game tags', () => {
  it('writes the seven tags with defaults', () => {
    expect(write_pgn_game({}, [])).toBe(
      '[Event "?"]\n[Site "?"]\n[Date "????.??.??"]\n[Round "?"]\n[White "?"]\n[Black "?"]\n[Result "*"]\n\n*\n',
    );
  });

  it('writes the optional tags in order and cleans free text', () => {
    const text = write_pgn_game(
      {
        event: 'Club "A"\r\n\nfinal',
        site: 'Bcn',
        gameDate: '2024-03-09',
        round: '2',
        white: 'Ann',
        black: 'Bo',
        result: '1-0',
        eco: 'C50',
        opening: 'Italian\n"Game"',
        whiteElo: 2100,
        blackElo: null,
        annotator: 'Cy',
        timeControl: '40/7200',
        startingFen: '4k3/8/8/8/8/8/4P3/4K3 w - - 0 1',
      },
      [],
    );
    expect(text.split('\n\n')[0]?.split('\n')).toEqual([
      "[Event \"Club 'A' final\"]",
      '[Site "Bcn"]',
      '[Date "2024.03.09"]',
      '[Round "2"]',
      '[White "Ann"]',
      '[Black "Bo"]',
      '[Result "1-0"]',
      '[ECO "C50"]',
      "[Opening \"Italian 'Game'\"]",
      '[WhiteElo "2100"]',
      '[Annotator "Cy"]',
      '[TimeControl "40/7200"]',
      '[FEN "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"]',
    ]);
  });
});

describe('write_pgn_game movetext', () => {
  it.each([
    ['a plain opening', make_line(['e4', 'e5', 'Nf3']), '1. e4 e5 2. Nf3 *'],
    ['a comment after White numbers Black', make_nodes([['1', null, 'e4', { commentAfter: 'main {idea}' }], ['2', '1', 'e5']]), '1. e4 { main (idea) } 1... e5 *'],
    ['a before-comment precedes the move', make_nodes([['1', null, 'e4'], ['2', '1', 'e5', { commentBefore: 'Now' }]]), '1. e4 { Now } 1... e5 *'],
    [
      'NAGs in field order',
      make_nodes([['1', null, 'e4', { nag: 1, nag2: 16, cbAnnotations: { nag3: 36 } }]]),
      '1. e4 $1 $16 $36 *',
    ],
    [
      'side lines after the move and its comment',
      make_nodes([['1', null, 'e4'], ['2', '1', 'e5', { commentAfter: 'sym' }], ['3', '1', 'c5'], ['4', '3', 'Nf3'], ['5', '1', 'e6'], ['6', '2', 'Nf3']]),
      '1. e4 e5 { sym } (1... c5 2. Nf3) (1... e6) 2. Nf3 *',
    ],
    ['a side line at the root', make_nodes([['1', null, 'e4'], ['2', null, 'd4'], ['3', '1', 'e5']]), '1. e4 (1. d4) 1... e5 *'],
    [
      'a main line ending in side lines repeats its last move',
      make_nodes([['1', null, 'e4'], ['2', '1', 'e5'], ['3', '2', 'Nf3', { isMainLine: false }], ['4', '2', 'Bc4', { isMainLine: false }], ['5', '4', 'Nf6']]),
      '1. e4 e5 (1... e5 2. Nf3) (1... e5 2. Bc4 Nf6) *',
    ],
    [
      'a clock, drawings and text in one comment',
      make_nodes([
        [
          '1',
          null,
          'e4',
          {
            commentAfter: 'ok',
            cbAnnotations: { clk: 3723, squares: [{ sq: 'e4', color: 'R' }, { sq: 'd4', color: 'g' }], arrows: [{ from: 'g1', to: 'f3', color: 'Y' }] },
            boardAnnotations: { squares: { e4: '#3b82f6', z9: 'R' }, arrows: [['d2', 'd4', 'rgb(250, 200, 30)'], ['e2', 'e9', 'R']] },
          },
        ],
      ]),
      '1. e4 { [%clk 1:02:03] [%csl Be4,Gd4] [%cal Yg1f3,Yd2d4] ok } *',
    ],
  ])('%s', (_name, nodes, expected) => {
    expect(movetext(nodes)).toBe(`${expected}\n`);
  });

  it.each([
    ['no moves', {}, '*\n'],
    ['only a comment', { startingComment: 'Empty', result: '1/2-1/2' }, '{ Empty } 1/2-1/2\n'],
  ])('%s', (_name, header, expected) => {
    expect(write_pgn_game(header, []).split('\n\n')[1]).toBe(expected);
  });

  it('numbers a first Black move after a starting FEN', () => {
    const nodes = make_nodes([['1', null, 'Kd7', { moveNumber: 31, isWhiteMove: false }]]);
    expect(write_pgn_game({ startingComment: 'Endgame', result: '0-1' }, nodes).split('\n\n')[1]).toBe('{ Endgame } 31... Kd7 0-1\n');
  });
});

describe('clock_command', () => {
  it.each([
    [3723, '[%clk 1:02:03]'],
    [59, '[%clk 0:00:59]'],
    [3599.5, '[%clk 0:59:59.5]'],
    [0.1234, '[%clk 0:00:00.123]'],
    [36000, '[%clk 10:00:00]'],
  ])('%d → %s', (clk, text) => {
    expect(clock_command(clk)).toBe(text);
  });
});

describe('pgn_color_letter', () => {
  it.each([
    ['r', 'R'],
    ['Y', 'Y'],
    ['#eb4034', 'R'],
    ['#FACC15', 'Y'],
    ['#0000ff', 'B'],
    ['rgb(40, 180, 90)', 'G'],
    ['rgba(240,210,0,0.5)', 'Y'],
    ['rgb(200 30 30 / 50%)', 'R'],
    ['red', 'G'],
    ['#abc', 'G'],
    ['', 'G'],
    [null, 'G'],
  ])('%j → %s', (color, letter) => {
    expect(pgn_color_letter(color)).toBe(letter);
  });
});
