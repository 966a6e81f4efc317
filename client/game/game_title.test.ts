import { describe, expect, it } from 'vitest';
import type { GameHeader } from './game_types';
import { game_breadcrumb, game_title, players_file_name } from './game_title';

const base: GameHeader = {
  id: '1',
  databaseId: '2',
  white: 'Carlsen, Magnus',
  black: 'Nakamura, Hikaru',
  whiteElo: 2830,
  blackElo: 2790,
  whiteFideId: null,
  blackFideId: null,
  whitePlayerId: null,
  blackPlayerId: null,
  event: 'Tata Steel',
  site: null,
  round: '5',
  gameDate: '2024.01.12',
  result: '1-0',
  eco: 'B33',
  opening: 'Sicilian',
  variation: null,
  annotator: null,
  timeControl: null,
  gameType: null,
  moveCount: 40,
  startingFen: null,
  startingComment: null,
  sourceFile: null,
  importedAt: null,
  role: 'editor',
  databaseName: null,
  databaseShortName: null,
  isRepertoireWhite: false,
  isRepertoireBlack: false,
  isReference: false,
  isMyGames: false,
  isModel: false,
  historyYear: null,
  snapshot: null,
};

describe('page title', () => {
  it.each<[string, Partial<GameHeader>, string]>([
    ['surnames for a rated game', {}, 'Carlsen – Nakamura'],
    ['surnames for a game with only a result', { whiteElo: null, blackElo: null }, 'Carlsen – Nakamura'],
    ['surnames for a game with only a rating', { blackElo: null, result: null }, 'Carlsen – Nakamura'],
    ['full names without ratings and result', { whiteElo: null, blackElo: null, result: null }, 'Carlsen, Magnus – Nakamura, Hikaru'],
    ['full names without ratings and with "*"', { whiteElo: null, blackElo: null, result: '*' }, 'Carlsen, Magnus – Nakamura, Hikaru'],
    ['full names for a White repertoire', { isRepertoireWhite: true }, 'Carlsen, Magnus – Nakamura, Hikaru'],
    ['full names for a Black repertoire', { isRepertoireBlack: true }, 'Carlsen, Magnus – Nakamura, Hikaru'],
    ['a name without a comma as it is', { white: 'Magnus Carlsen' }, 'Magnus Carlsen – Nakamura'],
    ['a missing player as "?"', { black: null }, 'Carlsen – ?'],
    ['nothing without players', { white: '?', black: '' }, ''],
  ])('%s', (_name, fields, title) => {
    expect(game_title({ ...base, ...fields })).toBe(title);
  });
});

describe('breadcrumb', () => {
  it.each<[string, Partial<GameHeader>, string, string[]]>([
    ['everything, date as stored', {}, 'en', ['B33', 'Tata Steel', '5', '2024.01.12']],
    ['date day first in Spanish', {}, 'es', ['B33', 'Tata Steel', '5', '12/01/2024']],
    ['date day first in Catalan with a region', {}, 'ca-ES', ['B33', 'Tata Steel', '5', '12/01/2024']],
    ['the opening when there is no event', { event: '?' }, 'en', ['B33', 'Sicilian', '5', '2024.01.12']],
    ['unknown parts left out', { eco: null, event: null, opening: null, round: '?', gameDate: '????.??.??' }, 'en', []],
    ['an unknown day', { gameDate: '2024.03.??' }, 'es', ['B33', 'Tata Steel', '5', '03/2024']],
    ['an unknown month', { gameDate: '2024.??.??' }, 'en', ['B33', 'Tata Steel', '5', '2024']],
    ['an unusual date as stored', { gameDate: 'spring 2024' }, 'ca', ['B33', 'Tata Steel', '5', 'spring 2024']],
  ])('%s', (_name, fields, language, parts) => {
    expect(game_breadcrumb({ ...base, ...fields }, language)).toEqual(parts);
  });
});

describe('image file name', () => {
  it.each<[Partial<GameHeader>, string]>([
    [{}, 'Carlsen_Magnus-Nakamura_Hikaru'],
    [{ white: 'Müller, Jörg  (GER)', black: 'van-der Berg/ Jan' }, 'Müller_Jörg_GER_-van-der_Berg_Jan'],
    [{ white: 'A'.repeat(45), black: null }, `${'A'.repeat(40)}-_`],
    [{ white: 'x'.repeat(39) + ' yz' }, `${'x'.repeat(39)}_-Nakamura_Hikaru`],
  ])('%j → %s', (fields, name) => {
    expect(players_file_name({ ...base, ...fields })).toBe(name);
  });
});
