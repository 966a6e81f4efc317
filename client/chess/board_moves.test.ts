import { describe, expect, it } from 'vitest';
import {
  drop_to_castle,
  in_check,
  legal_dests,
  lines_to_pgn,
  normalize_castling_uci,
  play_san,
  play_squares,
  promotion_piece,
  side_to_move,
  uci_line_to_san,
} from './board_moves';
import { START_FEN, START_KEY } from './position_key';

const CASTLING_WHITE = 'r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1';
const CASTLING_BLACK = 'r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1';
const PROMOTING = '4k3/P7/8/8/8/8/p7/4K3 w - - 0 1';
const PROMOTING_BLACK = '4k3/P7/8/8/8/8/p7/4K3 b - - 0 1';
const EN_PASSANT = 'rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3';
const TWO_KNIGHTS = '4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1';
const CHECKED = 'rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3';
const BISHOP_CHECK = 'rnbqkbnr/ppp2ppp/8/1B1pp3/4P3/8/PPPP1PPP/RNBQK1NR b KQkq - 1 3';

describe('legal_dests', () => {
  it('lists destinations per square in board form', () => {
    const dests = legal_dests(START_FEN);
    expect(dests.get('g1')).toEqual(['f3', 'h3']);
    expect(dests.get('e2')).toEqual(['e3', 'e4']);
    expect(dests.has('e1')).toBe(false);
    expect(dests.size).toBe(10);
  });

  it('offers both castling forms, king to g-/c-file and king onto its rook', () => {
    expect(legal_dests(CASTLING_WHITE).get('e1')).toEqual(expect.arrayContaining(['a1', 'h1', 'c1', 'g1']));
  });

  it.each(['', 'not a fen', '8/8/8/8/8/8/8/8 w - - 0 1'])('is empty for the invalid %j', (fen) => {
    expect(legal_dests(fen).size).toBe(0);
  });

  it('takes a position key', () => {
    expect(legal_dests(START_KEY).size).toBe(10);
  });
});

describe('drop_to_castle', () => {
  it.each([
    ['king onto its h-rook castles short', CASTLING_WHITE, 'e1', 'h1', 'g1'],
    ['king onto its a-rook castles long', CASTLING_WHITE, 'e1', 'a1', 'c1'],
    ['Black on its h-rook', CASTLING_BLACK, 'e8', 'h8', 'g8'],
    ['Black on its a-rook', CASTLING_BLACK, 'e8', 'a8', 'c8'],
    ['a rook of the other colour', '4k3/8/8/8/8/8/8/4K2r w - - 0 1', 'e1', 'h1', 'h1'],
    ['the other side to move', CASTLING_BLACK, 'e1', 'h1', 'h1'],
    ['a rook on another rank', '4k3/8/8/8/8/8/7R/4K3 w - - 0 1', 'e1', 'h2', 'h2'],
    ['a rook onto its king', CASTLING_WHITE, 'h1', 'e1', 'e1'],
    ['an ordinary move', CASTLING_WHITE, 'e1', 'f1', 'f1'],
    ['an empty square', CASTLING_WHITE, 'e4', 'h1', 'h1'],
    ['an invalid FEN', 'garbage', 'e1', 'h1', 'h1'],
  ])('%s', (_, fen, from, to, target) => {
    expect(drop_to_castle(fen, from, to)).toBe(target);
  });
});

describe('promotion_piece', () => {
  it.each([
    ['dropped as a knight', PROMOTING, 'a7', 'a8', 'wN', 'n'],
    ['dropped as a rook', PROMOTING, 'a7', 'b8', 'wR', 'r'],
    ['dropped as a bishop', PROMOTING, 'a7', 'a8', 'wB', 'b'],
    ['dropped as a queen', PROMOTING, 'a7', 'a8', 'wQ', 'q'],
    ['dropped as a king', PROMOTING, 'a7', 'a8', 'wK', 'q'],
    ['no piece choice', PROMOTING, 'a7', 'a8', undefined, 'q'],
    ['a black pawn on rank 1', PROMOTING_BLACK, 'a2', 'a1', 'bN', 'n'],
    ['a pawn not reaching the last rank', START_FEN, 'e2', 'e4', 'wN', null],
    ['a piece that is not a pawn', PROMOTING, 'e1', 'e2', undefined, null],
    ['an empty square', PROMOTING, 'c7', 'c8', undefined, null],
  ])('%s', (_, fen, from, to, dropped, piece) => {
    expect(promotion_piece(fen, from, to, dropped)).toBe(piece);
  });
});

describe('play_squares', () => {
  it.each([
    ['a pawn move', START_FEN, 'e2', 'e4', null, { san: 'e4', uci: 'e2e4', fen_after: 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1' }],
    ['from a key', START_KEY, 'g1', 'f3', undefined, { san: 'Nf3', uci: 'g1f3', fen_after: 'rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1' }],
    ['castling by the two-square move', CASTLING_WHITE, 'e1', 'g1', null, { san: 'O-O', uci: 'e1g1', fen_after: 'r3k2r/8/8/8/8/8/8/R4RK1 b kq - 1 1' }],
    ['castling by taking the rook', CASTLING_WHITE, 'e1', 'h1', null, { san: 'O-O', uci: 'e1g1', fen_after: 'r3k2r/8/8/8/8/8/8/R4RK1 b kq - 1 1' }],
    ['black castling long', CASTLING_BLACK, 'e8', 'a8', null, { san: 'O-O-O', uci: 'e8c8', fen_after: '2kr3r/8/8/8/8/8/8/R3K2R w KQ - 1 2' }],
    ['a promotion', PROMOTING, 'a7', 'a8', 'n', { san: 'a8=N', uci: 'a7a8n', fen_after: 'N3k3/8/8/8/8/8/p7/4K3 b - - 0 1' }],
    ['an upper-case promotion letter', PROMOTING, 'a7', 'a8', 'Q', { san: 'a8=Q+', uci: 'a7a8q', fen_after: 'Q3k3/8/8/8/8/8/p7/4K3 b - - 0 1' }],
    ['en passant', EN_PASSANT, 'e5', 'f6', null, { san: 'exf6', uci: 'e5f6', fen_after: 'rnbqkbnr/ppp1p1pp/5P2/3p4/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3' }],
  ])('%s', (_, fen, from, to, promotion, played) => {
    expect(play_squares(fen, from, to, promotion)).toEqual(played);
  });

  it.each([
    ['an illegal move', START_FEN, 'e2', 'e5', null],
    ['the wrong side', START_FEN, 'e7', 'e5', null],
    ['a promotion without a piece', PROMOTING, 'a7', 'a8', null],
    ['a promotion to a king', PROMOTING, 'a7', 'a8', 'k'],
    ['a promotion letter on a plain move', START_FEN, 'e2', 'e4', 'q'],
    ['an unknown promotion letter', PROMOTING, 'a7', 'a8', 'x'],
    ['a square off the board', START_FEN, 'e2', 'e9', null],
    ['an invalid FEN', 'rnbqkbnr w', 'e2', 'e4', null],
    ['a position with the side not to move in check', CHECKED.replace(' w ', ' b '), 'a7', 'a6', null],
  ])('refuses %s', (_, fen, from, to, promotion) => {
    expect(play_squares(fen, from, to, promotion)).toBeNull();
  });
});

describe('play_san', () => {
  it.each([
    [START_FEN, 'Nf3', 'Nf3', 'g1f3'],
    [START_FEN, 'Ngf3', 'Nf3', 'g1f3'],
    [START_FEN, 'Ng1f3', 'Nf3', 'g1f3'],
    [START_FEN, 'Ng1-f3', 'Nf3', 'g1f3'],
    [START_FEN, 'e2-e4', 'e4', 'e2e4'],
    [START_FEN, 'Pe4', 'e4', 'e2e4'],
    [START_FEN, ' e4!? ', 'e4', 'e2e4'],
    [START_FEN, 'e4+', 'e4', 'e2e4'],
    [CASTLING_WHITE, 'O-O', 'O-O', 'e1g1'],
    [CASTLING_WHITE, '0-0', 'O-O', 'e1g1'],
    [CASTLING_BLACK, '0-0-0+', 'O-O-O', 'e8c8'],
    [CASTLING_BLACK, 'o-o-o', 'O-O-O', 'e8c8'],
    [PROMOTING, 'a8=Q', 'a8=Q+', 'a7a8q'],
    [PROMOTING, 'a8N', 'a8=N', 'a7a8n'],
    [EN_PASSANT, 'exf6 e.p.', 'exf6', 'e5f6'],
    [TWO_KNIGHTS, 'Nbd2', 'Nbd2', 'b1d2'],
    [BISHOP_CHECK, 'Nbc6', 'Nc6', 'b8c6'],
  ])('%s: %j → %s', (fen, san, canonical, uci) => {
    expect(play_san(fen, san)).toMatchObject({ san: canonical, uci });
  });

  it.each([
    [START_FEN, 'Ke2'],
    [BISHOP_CHECK, 'a6'],
    [START_FEN, 'e5'],
    [TWO_KNIGHTS, 'Nd2'],
    [PROMOTING, 'a8'],
    [CASTLING_WHITE, 'O-O-O-O'],
    [START_FEN, ''],
    [START_FEN, 'Q@e4'],
    ['nonsense', 'e4'],
  ])('%s: refuses %j', (fen, san) => {
    expect(play_san(fen, san)).toBeNull();
  });
});

describe('normalize_castling_uci', () => {
  it.each([
    ['e1h1', 'O-O', 'e1g1'],
    ['e1a1', 'O-O-O', 'e1c1'],
    ['e8h8', 'O-O+', 'e8g8'],
    ['e8a8', 'O-O-O#', 'e8c8'],
    ['e1g1', 'O-O', 'e1g1'],
    ['e1h1', 'Rxh1', 'e1h1'],
    ['d1h1', 'O-O', 'd1h1'],
  ])('%s with %s → %s', (uci, san, normalized) => {
    expect(normalize_castling_uci(uci, san)).toBe(normalized);
  });
});

describe('uci_line_to_san', () => {
  it('stops at the first illegal move', () => {
    expect(uci_line_to_san(START_FEN, ['e2e4', 'e7e5', 'e2e4', 'g1f3'])).toEqual([
      { uci: 'e2e4', san: 'e4', moveNumber: 1, isWhite: true },
      { uci: 'e7e5', san: 'e5', moveNumber: 1, isWhite: false },
    ]);
  });

  it('numbers from the FEN and counts on after each Black move', () => {
    const line = uci_line_to_san('r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 23', ['e8h8', 'e1a1', 'f8f1']);
    expect(line).toEqual([
      { uci: 'e8g8', san: 'O-O', moveNumber: 23, isWhite: false },
      { uci: 'e1c1', san: 'O-O-O', moveNumber: 24, isWhite: true },
      { uci: 'f8f1', san: 'Rf1', moveNumber: 24, isWhite: false },
    ]);
  });

  it('numbers a key from 1', () => {
    expect(uci_line_to_san(START_KEY, ['d2d4'])).toEqual([{ uci: 'd2d4', san: 'd4', moveNumber: 1, isWhite: true }]);
  });

  it('plays at most the limit', () => {
    const shuffle = Array.from({ length: 6 }, () => ['g1f3', 'g8f6', 'f3g1', 'f6g8']).flat();
    expect(uci_line_to_san(START_FEN, shuffle)).toHaveLength(20);
    expect(uci_line_to_san(START_FEN, shuffle, 3).map((move) => move.san)).toEqual(['Nf3', 'Nf6', 'Ng1']);
  });

  it.each([
    ['an invalid FEN', 'bad', ['e2e4']],
    ['a malformed move', START_FEN, ['e2-e4']],
    ['a drop', START_FEN, ['Q@e4']],
    ['a missing promotion', PROMOTING, ['a7a8']],
  ])('is empty for %s', (_, fen, ucis) => {
    expect(uci_line_to_san(fen, ucis)).toEqual([]);
  });
});

describe('lines_to_pgn', () => {
  it('puts the other lines as variations after the first move', () => {
    const pgn = lines_to_pgn(START_FEN, [['e2e4', 'e7e5', 'g1f3', 'b8c6'], ['d2d4', 'd7d5', 'c2c4'], ['c2c4']]);
    expect(pgn).toBe(`[SetUp "1"]\n[FEN "${START_FEN}"]\n\n1.e4 (1.d4 d5 2.c4) (1.c4) e5 2.Nf3 Nc6 *`);
  });

  it('numbers a line starting with Black with three full stops', () => {
    const fen = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1';
    expect(lines_to_pgn(fen, [['e7e5', 'g1f3'], ['c7c5']])).toBe(`[SetUp "1"]\n[FEN "${fen}"]\n\n1...e5 (1...c5) 2.Nf3 *`);
  });

  it('converts lines longer than the default limit in full', () => {
    const shuffle = Array.from({ length: 6 }, () => ['g1f3', 'g8f6', 'f3g1', 'f6g8']).flat();
    expect(lines_to_pgn(START_FEN, [shuffle])).toMatch(/ 12\.Ng1 Ng8 \*$/);
  });

  it.each([
    ['no lines', []],
    ['an empty line', [['e2e4'], []]],
    ['a line illegal from its first move', [['e2e4'], ['e7e5']]],
  ])('is none for %s', (_, lines) => {
    expect(lines_to_pgn(START_FEN, lines)).toBeNull();
  });
});

describe('side_to_move and in_check', () => {
  it.each([
    [START_FEN, 'white', false],
    [CASTLING_BLACK, 'black', false],
    [BISHOP_CHECK, 'black', true],
    [CHECKED, 'white', true],
    ['rnbqkbnr/ppppp2p/5p2/6pQ/4P3/8/PPPP1PPP/RNB1KBNR b KQkq', 'black', true],
    ['garbage', 'white', false],
  ])('%s', (fen, side, check) => {
    expect(side_to_move(fen)).toBe(side);
    expect(in_check(fen)).toBe(check);
  });
});
