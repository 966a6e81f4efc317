import { describe, expect, it } from 'vitest';
import { read_pgn_game, type ParsedPgnGame, type ParsedPgnNode } from './read_pgn_game';

function read(text: string): ParsedPgnGame {
  const game = read_pgn_game(text);
  if (!game) throw new Error('no game');
  return game;
}

// "san<parent" with "*" for main-line nodes: the tree shape in one string.
function shape(text: string): string {
  const { nodes } = read(text);
  return nodes.map((node) => `${node.san}<${node.parentTempId ?? '-'}${node.isMainLine ? '*' : ''}`).join(' ');
}

function node(text: string, san: string): ParsedPgnNode {
  const found = read(text).nodes.find((candidate) => candidate.san === san);
  if (!found) throw new Error(`no ${san}`);
  return found;
}

describe('read_pgn_game headers', () => {
  it('reads tag pairs until the movetext, unescaping quotes', () => {
    const game = read('\r\n[Event "The \\"Open\\""]\r\n\r\n  [White "Anna"]  \r\n[Round "3"]\n\n1. e4 *');
    expect(game.headers).toEqual({ Event: 'The "Open"', White: 'Anna', Round: '3' });
    expect(game.nodes.map((n) => n.san)).toEqual(['e4']);
  });

  it.each([
    ['no FEN tag', '1. e4', null, 1, true],
    ['FEN with Black to move', '[FEN " 4k3/8/8/8/8/8/4P3/4K3 b - - 0 31 "]\n\n31... Kd7', '4k3/8/8/8/8/8/4P3/4K3 b - - 0 31', 31, false],
    ['FEN without counters', '[FEN "4k3/8/8/8/8/8/4P3/4K3 w - -"]\n\n1. e4', '4k3/8/8/8/8/8/4P3/4K3 w - -', 1, true],
  ])('%s', (_name, text, startingFen, moveNumber, isWhiteMove) => {
    const game = read(text);
    expect(game.startingFen).toBe(startingFen);
    expect(game.nodes[0]).toMatchObject({ moveNumber, isWhiteMove });
  });

  it('refuses a FEN that is not a position', () => {
    expect(read_pgn_game('[FEN "8/8/8/8/8/8/8/8 w - - 0 1"]\n\n1. e4')).toBeNull();
  });
});

describe('read_pgn_game movetext', () => {
  it.each([
    ['a plain line', '1. e4 e5 2. Nf3 *', 'e4<-* e5<0* Nf3<1*'],
    ['numbers glued to moves and loose dots', '1.e4 1...e5 2 . Nf3', 'e4<-* e5<0* Nf3<1*'],
    ['an illegal move is skipped', '1. e4 Ke7 e5 2. Nf3', 'e4<-* e5<0* Nf3<1*'],
    ['a variation replaces the last move', '1. e4 e5 (1... c5 2. Nf3) 2. Nf3', 'e4<-* e5<0* c5<0 Nf3<2 Nf3<1*'],
    ['nested variations', '1. e4 (1. d4 d5 (1... Nf6)) e5', 'e4<-* d4<- d5<1 Nf6<1 e5<0*'],
    ['a variation before any move', '( 1. d4 ) 1. e4', 'd4<- e4<-'],
    ['an unmatched ) is ignored', '1. e4 ) e5', 'e4<-* e5<0*'],
    ['the result ends the game', '1. e4 1-0 e5', 'e4<-*'],
    ['a result inside a variation is ignored', '1. e4 (1. d4 *) e5', 'e4<-* d4<- e5<0*'],
    ['the next game ends this one', '1. e4 e5\n\n[Event "Next"]\n\n1. d4', 'e4<-* e5<0*'],
    ['castling written with zeros', '1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. 0-0', 'e4<-* e5<0* Nf3<1* Nc6<2* Bc4<3* Bc5<4* O-O<5*'],
  ])('%s', (_name, text, expected) => {
    expect(shape(text)).toBe(expected);
  });

  it('records moves as the rules facility plays them', () => {
    const game = read('1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. O-O');
    expect(game.nodes[6]).toMatchObject({ san: 'O-O', uci: 'e1g1', moveNumber: 4, isWhiteMove: true, orderIndex: 0, tempId: 6, parentTempId: 5 });
    expect(game.nodes[0]?.fenAfter).toBe('rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -');
  });

  it.each([
    ['a suffix glyph', '1. e4!? e5', 'e4', { nag: 5, nag2: null }],
    ['a lone glyph', '1. e4 !! e5', 'e4', { nag: 3 }],
    ['dollar NAGs by class', '1. e4 $2 $14 $36 e5', 'e4', { nag: 2, nag2: 14, cbAnnotations: { nag3: 36 } }],
    ['a later NAG of a class wins', '1. e4 $1 $2 $16 $44 $140 $7', 'e4', { nag: 2, nag2: 44, cbAnnotations: { nag3: 7 } }],
    ['a glyph on an illegal move is lost', '1. e4 Ke7? e5', 'e4', { nag: null }],
    ['NAG and clock share cbAnnotations', '1. e4 $36 { [%clk 0:05:00] }', 'e4', { cbAnnotations: { nag3: 36, clk: 300 } }],
  ])('%s', (_name, text, san, fields) => {
    expect(node(text, san)).toMatchObject(fields);
  });

  it.each([
    ['a comment before the first move starts the game', '{ Opening notes } 1. e4', { startingComment: 'Opening notes' }],
    ['a brace comment after a move', '1. e4 { best by test } { really } e5', { e4: { commentAfter: 'best by test really' } }],
    ['a semicolon comment runs to the line end', '1. e4 ; rest of line\ne5', { e4: { commentAfter: 'rest of line' }, e5: { parentTempId: 0 } }],
    ['a comment right after ( goes before the next move', '1. e4 ({ Or } 1. d4) e5', { d4: { commentBefore: 'Or', commentAfter: null } }],
    ['a comment after ) belongs to the move before (', '1. e4 (1. d4) { after } e5', { e4: { commentAfter: 'after' } }],
    ['clock commands leave the text', '1. e4 { [%clk 1:02:03.9] [%cal Ge2e4] fine }', { e4: { commentAfter: 'fine', cbAnnotations: { clk: 3723 } } }],
    ['a clock-only comment has no text', '1. e4 { [%clk 0:00:59] }', { e4: { commentAfter: null, cbAnnotations: { clk: 59 } } }],
    ['an unterminated comment runs to the end', '1. e4 { open', { e4: { commentAfter: 'open' } }],
  ])('%s', (_name, text, expected) => {
    const game = read(text);
    const { startingComment, ...moves } = expected as { startingComment?: string } & Record<string, object>;
    expect(game.startingComment).toBe(startingComment ?? null);
    for (const [san, fields] of Object.entries(moves)) expect(node(text, san)).toMatchObject(fields);
  });
});
