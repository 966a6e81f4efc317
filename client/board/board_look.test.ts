import { existsSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { BOARD_THEMES, PIECE_SETS } from '../preferences/preferences';
import { board_look, PIECE_ROLES } from './board_look';

describe('board_look', () => {
  it('gives every board theme its own pair of square colours', () => {
    const pairs = BOARD_THEMES.map((boardTheme) => board_look({ boardTheme, pieceSet: 'standard' }).squares);
    for (const { light, dark } of pairs) expect(light).not.toBe(dark);
    expect(new Set(pairs.map(({ light, dark }) => `${light}/${dark}`)).size).toBe(BOARD_THEMES.length);
  });

  it.each([
    ['standard', '/pieces/cburnett/wk.svg', '/pieces/cburnett/bp.svg'],
    ['merida', '/pieces/merida/wk.svg', '/pieces/merida/bp.svg'],
    ['alpha', '/pieces/alpha/wk.svg', '/pieces/alpha/bp.svg'],
  ] as const)('serves the %s set from its folder, to the canvas and to the board alike', (pieceSet, white_king, black_pawn) => {
    const look = board_look({ boardTheme: 'green', pieceSet });
    expect(look.piece_url('w', 'k')).toBe(white_king);
    expect(look.piece_url('b', 'p')).toBe(black_pawn);
    expect(look.style['--piece-wk']).toBe(`url("${white_king}")`);
    expect(look.style['--piece-bp']).toBe(`url("${black_pawn}")`);
    expect(look.style['--board-dark']).toBe(look.squares.dark);
  });

  it('names a served picture for each of the twelve pieces of every set', () => {
    for (const pieceSet of PIECE_SETS) {
      const look = board_look({ boardTheme: 'classic', pieceSet });
      const urls = (['w', 'b'] as const).flatMap((color) => PIECE_ROLES.map((role) => look.piece_url(color, role)));
      expect(new Set(urls).size).toBe(12);
      for (const url of urls) expect(existsSync(new URL(`../public${url}`, import.meta.url)), url).toBe(true);
    }
  });
});
