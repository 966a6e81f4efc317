import { describe, expect, it } from 'vitest';
import type { GameSort, PositionGame } from '../endpoints/positions';
import { can_hide, DEFAULT_GAMES_SORT, next_games_sort, next_move_text, shows_move_column, visible_columns, type GamesSort } from './games_columns';

const row = (nextSan: string | null) => ({ nextSan }) as PositionGame;

describe('games list columns', () => {
  it.each<[string, GamesSort, GameSort, GamesSort]>([
    ['names start ascending', DEFAULT_GAMES_SORT, 'white', { sort: 'white', dir: 'asc' }],
    ['results start ascending', DEFAULT_GAMES_SORT, 'result', { sort: 'result', dir: 'asc' }],
    ['ratings start descending', { sort: 'white', dir: 'asc' }, 'blackElo', { sort: 'blackElo', dir: 'desc' }],
    ['the sorted column turns round', DEFAULT_GAMES_SORT, 'gameDate', { sort: 'gameDate', dir: 'asc' }],
  ])('%s', (_, current, column, next) => expect(next_games_sort(current, column)).toEqual(next));

  it.each([
    [[row('e4'), row('e4')], false],
    [[row(null), row(null)], false],
    [[row('e4'), row('d4')], true],
    [[row('e4'), row(null)], true],
  ])('move column for %j: %s', (games, shown) => expect(shows_move_column(games)).toBe(shown));

  it('hides a column only while another stays', () => {
    expect(can_hide(['white', 'black'], 'white')).toBe(true);
    expect(can_hide(['white'], 'white')).toBe(false);
  });

  it('leaves out hidden columns and a silent move column', () => {
    expect(visible_columns(new Set(['event', 'collection', 'whiteElo', 'blackElo']), false)).toEqual(['white', 'black', 'result', 'gameDate']);
  });

  it.each([
    [{ nextSan: 'Nf3', nextNumber: 12, nextIsWhite: true }, '12. Nf3'],
    [{ nextSan: 'Nf6', nextNumber: 12, nextIsWhite: false }, '12… Nf6'],
    [{ nextSan: 'e4', nextNumber: null, nextIsWhite: null }, 'e4'],
    [{ nextSan: null, nextNumber: null, nextIsWhite: null }, ''],
  ])('next move %j reads %s', (game, text) => expect(next_move_text(game)).toBe(text));
});
