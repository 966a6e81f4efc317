import { describe, expect, it } from 'vitest';
import type { GameRow } from '../endpoints/games';
import { OPTIONAL_COLUMNS, parse_enabled_columns, shown_columns } from './game_columns';

const bare: GameRow = {
  id: '1',
  databaseId: '9',
  white: 'A',
  whiteElo: null,
  whitePlayerId: null,
  black: 'B',
  blackElo: null,
  blackPlayerId: null,
  result: '',
  event: null,
  round: null,
  site: null,
  gameDate: null,
  eco: null,
  opening: null,
  gameType: null,
  moveCount: 0,
  variantMoveCount: 0,
  hasComments: false,
  tags: [],
  deletedAt: null,
};
const row = (fields: Partial<GameRow>): GameRow => ({ ...bare, ...fields });

describe('columns shown', () => {
  it.each([
    ['nothing filled: only White and Black', [bare], []],
    ['no Elo on the page hides both Elo columns', [row({ result: '1-0', moveCount: 40 })], ['result', 'moves']],
    ['one Elo on the page brings its column back', [bare, row({ blackElo: 2100 })], ['blackElo']],
    ['blank text does not fill', [row({ event: '  ', eco: 'B90' })], ['eco']],
    ['all kinds filled', [row({ whiteElo: 1, blackElo: 1, result: '*', event: 'E', gameDate: '2020.??.??', tags: [{ id: 't', name: 'x' }], eco: 'A00', moveCount: 1, variantMoveCount: 2, hasComments: true })], [...OPTIONAL_COLUMNS]],
  ])('%s', (_, rows, columns) => {
    expect(shown_columns(OPTIONAL_COLUMNS, rows)).toEqual(columns);
  });

  it('a column turned off stays off even when filled', () => {
    expect(shown_columns(['result'], [row({ result: '1-0', moveCount: 3 })])).toEqual(['result']);
  });

  it.each([
    ['nothing stored: all on', null, [...OPTIONAL_COLUMNS]],
    ['unreadable: all on', '{', [...OPTIONAL_COLUMNS]],
    ['a stored list, kept in column order', '["moves","whiteElo","nonsense"]', ['whiteElo', 'moves']],
  ])('enabled columns: %s', (_, raw, columns) => {
    expect(parse_enabled_columns(raw)).toEqual(columns);
  });
});
