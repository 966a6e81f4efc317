import { describe, expect, it } from 'vitest';
import {
  clean_eco,
  clean_min_elo,
  clear_filters,
  DEFAULT_GAME_VIEW,
  list_query,
  parse_game_view,
  sort_by_column,
  with_filter,
  type GameView,
} from './game_view';

const view = (fields: Partial<GameView> = {}): GameView => ({ ...DEFAULT_GAME_VIEW, ...fields });

describe('stored view of a collection page', () => {
  it.each([
    ['nothing stored', null, DEFAULT_GAME_VIEW],
    ['unreadable', 'nope', DEFAULT_GAME_VIEW],
    ['kept fields', '{"page":3,"search":"carlsen","showDeleted":"only","sortBy":"white","sortDir":"asc","userSorted":true,"minElo":2400,"tagId":"7","repId":"5","fen":"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"}', view({ page: 3, search: 'carlsen', showDeleted: 'only', sortBy: 'white', sortDir: 'asc', userSorted: true, minElo: 2400, tagId: '7', repId: '5', fen: 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3' })],
    ['bad values fall back', '{"page":0,"pageSize":2.5,"showDeleted":"some","sortDir":"up","minElo":-3,"tagId":7,"repId":5,"fen":""}', DEFAULT_GAME_VIEW],
  ])('%s', (_, raw, expected) => {
    expect(parse_game_view(raw)).toEqual(expected);
  });
});

describe('list query', () => {
  const stored_order = { sortBy: 'white', sortDir: 'asc' as const };
  const no_order = { sortBy: null, sortDir: null };
  it.each([
    ['no stored order: newest first', view(), no_order, { sortBy: 'gameDate', sortDir: 'desc' }],
    ['the stored order', view(), stored_order, { sortBy: 'white', sortDir: 'asc' }],
    ['the user sorted', view({ userSorted: true, sortBy: 'eco', sortDir: 'asc' }), stored_order, { sortBy: 'eco', sortDir: 'asc' }],
  ])('order: %s', (_, shown, stored, order) => {
    expect(list_query(shown, stored, 10)).toMatchObject(order);
  });

  it('leaves unset filters out and trims the search', () => {
    expect(list_query(view({ search: '  ruy ', eco: 'C6', page: 2 }), no_order, 10)).toEqual({
      page: 2,
      limit: 100,
      search: 'ruy',
      eco: 'C6',
      result: undefined,
      gameType: undefined,
      minElo: undefined,
      tagId: undefined,
      fen: undefined,
      repId: undefined,
      repMoveDepth: undefined,
      showDeleted: 'hide',
      sortBy: 'gameDate',
      sortDir: 'desc',
    });
  });

  it('sends the repertoire with the depth from the preferences', () => {
    expect(list_query(view({ repId: '4' }), no_order, 12)).toMatchObject({ repId: '4', repMoveDepth: 12 });
  });
});

describe('column headings', () => {
  it.each([
    ['a new column sorts descending', { sortBy: 'gameDate', sortDir: 'desc' as const }, 'white', 'desc'],
    ['the same column flips to ascending', { sortBy: 'white', sortDir: 'desc' as const }, 'white', 'asc'],
    ['and back to descending', { sortBy: 'white', sortDir: 'asc' as const }, 'white', 'desc'],
  ])('%s', (_, current, field, dir) => {
    expect(sort_by_column(view({ page: 4 }), field, current)).toMatchObject({ sortBy: field, sortDir: dir, userSorted: true, page: 1 });
  });
});

describe('filters', () => {
  it('a change goes back to page 1 and Clear keeps the search', () => {
    const filtered = with_filter(view({ page: 5, search: 'kasparov' }), { result: '1-0', minElo: 2500, tagId: '3', repId: '4', fen: 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3', showDeleted: 'only' });
    expect(filtered).toMatchObject({ page: 1, result: '1-0', minElo: 2500, tagId: '3', repId: '4', fen: 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3' });
    expect(clear_filters({ ...filtered, page: 3 })).toEqual(view({ search: 'kasparov' }));
  });

  it.each([
    ['b90', 'B90'],
    ['c601', 'C60'],
    ['', ''],
  ])('ECO %j → %j', (typed, eco) => {
    expect(clean_eco(typed)).toBe(eco);
  });

  it.each([
    ['2200', 2200],
    [' 1800 ', 1800],
    ['0', null],
    ['-5', null],
    ['22.5', null],
    ['abc', null],
    ['', null],
  ])('minimum Elo %j → %s', (typed, elo) => {
    expect(clean_min_elo(typed)).toBe(elo);
  });
});
