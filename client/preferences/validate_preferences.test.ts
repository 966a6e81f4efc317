import { describe, expect, it } from 'vitest';
import { default_preferences, type Preferences } from './preferences';
import { validate_preferences } from './validate_preferences';

// Current values chosen away from every edge, so "keeps the current value" is visible.
const CURRENT: Preferences = {
  ...default_preferences({ has_token: true, interface_language: 'en' }),
  repMoveDepth: 7,
  repTaskMinElo: 1800,
  repTaskDeviationMaxMove: 25,
  modelTrainMaxMove: 40,
  commentTextSize: 16,
  clockDisplay: 'minutes',
  repTaskGameTypes: ['rapid'],
  repTaskDeviationGameTypes: ['blitz'],
  moveColors: { main: '#111111', comment: '#222222', var1: '', var2: '#333333', var3: '' },
  language: 'eu',
  theme: 'dark',
  colorPalette: 'green',
  userProfile: 'player',
  startPanel: 'show',
  collectionViewMode: 'compact',
  myPlayerNames: ['Old Name'],
};

function field<K extends keyof Preferences>(key: K, value: unknown): Preferences[K] {
  return validate_preferences(CURRENT, { [key]: value })[key];
}

describe('validate_preferences numeric fields', () => {
  it.each<[keyof Preferences, unknown, number]>([
    ['repMoveDepth', 1, 1],
    ['repMoveDepth', 0.99, 7],
    ['repMoveDepth', 0, 7],
    ['repMoveDepth', 12.8, 12],
    ['repMoveDepth', 50, 50],
    ['repMoveDepth', 51, 50],
    ['repMoveDepth', '12', 7],
    ['repMoveDepth', Number.NaN, 7],
    ['repMoveDepth', Number.POSITIVE_INFINITY, 7],
    ['repTaskMinElo', -1, 0],
    ['repTaskMinElo', 1999.9, 1999],
    ['repTaskMinElo', 4000.7, 4000],
    ['repTaskMinElo', 4001, 4000],
    ['repTaskMinElo', '1500', 1800],
    ['repTaskMinElo', null, 1800],
    ['repTaskDeviationMaxMove', -3, 0],
    ['repTaskDeviationMaxMove', 0, 0],
    ['repTaskDeviationMaxMove', 60.5, 60],
    ['repTaskDeviationMaxMove', 61, 60],
    ['repTaskDeviationMaxMove', Number.NEGATIVE_INFINITY, 25],
    ['modelTrainMaxMove', -1, 0],
    ['modelTrainMaxMove', 200.5, 200],
    ['modelTrainMaxMove', 201, 200],
    ['modelTrainMaxMove', 'many', 15],
    ['modelTrainMaxMove', null, 15],
    ['modelTrainMaxMove', Number.NaN, 15],
    ['modelTrainMaxMove', Number.POSITIVE_INFINITY, 15],
    ['commentTextSize', 10.99, 16],
    ['commentTextSize', 11, 11],
    ['commentTextSize', 11.9, 11],
    ['commentTextSize', 24.9, 24],
    ['commentTextSize', 25, 24],
    ['commentTextSize', '14', 16],
  ])('%s given %j → %j', (key, value, expected) => {
    expect(field(key, value)).toBe(expected);
  });
});

describe('validate_preferences enumerated fields', () => {
  it.each<[keyof Preferences, unknown, unknown]>([
    ['clockDisplay', 'spent', 'spent'],
    ['clockDisplay', 'hms', 'hms'],
    ['clockDisplay', 'HMS', 'hms'],
    ['clockDisplay', null, 'hms'],
    ['boardTheme', 'wood', 'wood'],
    ['boardTheme', 'marble', 'classic'],
    ['pieceSet', 'merida', 'merida'],
    ['pieceSet', 'alpha', 'alpha'],
    ['pieceSet', 'cburnett', 'standard'],
    ['figurineSet', 'noto-outline', 'noto-outline'],
    ['figurineSet', 'outline', 'serif'],
    ['notation', 'figurine', 'figurine'],
    ['notation', 'lan', 'san'],
    ['language', 'pt', 'pt'],
    ['language', 'pt-BR', 'eu'],
    ['language', 'fr', 'eu'],
    ['theme', 'system', 'system'],
    ['theme', 'auto', 'dark'],
    ['colorPalette', 'coral', 'coral'],
    ['colorPalette', 'purple', 'green'],
    ['colorPalette', 'toString', 'green'],
    ['userProfile', 'coach', 'coach'],
    ['userProfile', '', 'player'],
    ['startPanel', 'hidden', 'hidden'],
    ['startPanel', 'closed', 'show'],
    ['collectionViewMode', 'grid', 'cards'],
    ['collectionViewMode', 'cards', 'cards'],
    ['collectionViewMode', 'list', 'compact'],
    ['collectionViewMode', '', 'compact'],
  ])('%s given %j → %j', (key, value, expected) => {
    expect(field(key, value)).toBe(expected);
  });
});

describe('validate_preferences lists', () => {
  it.each<[keyof Preferences, unknown, unknown]>([
    ['repTaskGameTypes', ['bullet', 'classical', 'chess960', 'blitz', 'bullet'], ['classical', 'blitz', 'bullet']],
    ['repTaskGameTypes', [], ['classical', 'rapid', 'blitz', 'bullet', 'unknown']],
    ['repTaskGameTypes', ['daily'], ['classical', 'rapid', 'blitz', 'bullet', 'unknown']],
    ['repTaskGameTypes', 'blitz', ['rapid']],
    ['repTaskDeviationGameTypes', ['unknown', 'rapid'], ['rapid', 'unknown']],
    ['repTaskDeviationGameTypes', [], ['classical', 'rapid', 'blitz', 'bullet', 'unknown']],
    ['repTaskDeviationGameTypes', { blitz: true }, ['blitz']],
    ['myPlayerNames', ['  Magnus ', '', '   ', 3, null, 'Hikaru'], ['Magnus', 'Hikaru']],
    ['myPlayerNames', 'Magnus', ['Old Name']],
    ['lichessUsernames', ['dr_drunk', ' '], ['dr_drunk']],
    ['profileLanguages', ['en', 'fr', 'ca', 5], ['en', 'ca']],
    ['hiddenEngines', ['stockfish', 1], []],
    ['hiddenEngines', ['stockfish'], ['stockfish']],
  ])('%s given %j → %j', (key, value, expected) => {
    expect(field(key, value)).toEqual(expected);
  });
});

describe('validate_preferences moveColors', () => {
  it('takes each valid colour and keeps the current one for the others', () => {
    const colors = field('moveColors', { main: 'red', comment: '#A0b1C2', var1: '#0000007', var2: '', extra: '#000000' });
    expect(colors).toEqual({ main: '#111111', comment: '#A0b1C2', var1: '', var2: '', var3: '' });
  });

  it.each([null, '#ffffff', ['#ffffff']])('keeps all colours when given %j', (value) => {
    expect(field('moveColors', value)).toEqual(CURRENT.moveColors);
  });
});

describe('validate_preferences booleans and objects', () => {
  it.each<[keyof Preferences, unknown, unknown]>([
    ['safeDelete', false, false],
    ['safeDelete', 'false', true],
    ['safeDelete', 0, true],
    ['engineTuning', { threads: 2 }, { threads: 2 }],
    ['engineTuning', [], {}],
    ['engineTuning', null, {}],
    ['profileBio', { en: 'Coach' }, { en: 'Coach' }],
    ['followedPlayers', { fideId: 1 }, []],
    ['prepFirstMoves', ['e4'], { white: [], black: {} }],
    ['collectionViews', 'cards', ['cards', 'compact']],
  ])('%s given %j → %j', (key, value, expected) => {
    expect(field(key, value)).toEqual(expected);
  });
});

describe('validate_preferences record', () => {
  it('takes a complete valid record unchanged', () => {
    const stored: Preferences = {
      ...CURRENT,
      boardTheme: 'gray',
      notation: 'figurine',
      repMoveDepth: 30,
      modelTrainMaxMove: 0,
      clockDisplay: 'spent',
      repTaskGameTypes: ['classical', 'bullet'],
      moveColors: { main: '', comment: '#abcdef', var1: '#ABCDEF', var2: '', var3: '#000000' },
      language: 'ar',
      colorPalette: 'slate',
      followedPlayers: [{ fideId: 1503014, name: 'Carlsen, Magnus' }],
      prepFirstMoves: { white: ['e4'], black: { e4: ['c5'] } },
      trainingGoals: { daily: 30, byCategory: { tactics: 30 }, daysPerWeek: 5, external: [] },
      engineEvalBar: false,
      userProfile: 'student',
      profileLanguages: ['ca', 'en'],
      profileBio: { ca: 'Hola' },
      collectionViews: ['cards'],
      collectionViewMode: 'cards',
    };
    expect(validate_preferences(CURRENT, JSON.parse(JSON.stringify(stored)))).toEqual(stored);
  });

  it('keeps current values for missing fields, including those with a fallback', () => {
    expect(validate_preferences(CURRENT, {})).toEqual(CURRENT);
  });

  it('drops unknown and inherited fields', () => {
    const received = Object.assign(Object.create({ theme: 'light' }) as object, { boardTheme: 'wood', fontSize: 20 });
    const next = validate_preferences(CURRENT, received);
    expect(next).toEqual({ ...CURRENT, boardTheme: 'wood' });
    expect(next).not.toHaveProperty('fontSize');
  });

  it.each([null, undefined, 'theme', 42, [{ theme: 'light' }]])('changes nothing for %j', (received) => {
    expect(validate_preferences(CURRENT, received)).toEqual(CURRENT);
  });

  it('leaves the current record untouched', () => {
    const current = structuredClone(CURRENT);
    validate_preferences(current, { moveColors: { main: '#ffffff' }, theme: 'light' });
    expect(current).toEqual(CURRENT);
  });
});

describe('default_preferences', () => {
  it.each([
    [false, 'en', 'light', 'figurine', 'en'],
    [false, 'fr-FR', 'light', 'figurine', 'ca'],
    [true, 'en-US', 'system', 'san', 'en'],
    [true, 'ES', 'system', 'san', 'es'],
    [true, 'ca', 'system', 'san', 'ca'],
    [true, 'pt-BR', 'system', 'figurine', 'pt'],
    [true, 'zh-Hant-TW', 'system', 'figurine', 'zh'],
    [true, 'fr', 'system', 'figurine', 'ca'],
  ])('token %s, interface %s → theme %s, notation %s, language %s', (has_token, interface_language, theme, notation, language) => {
    expect(default_preferences({ has_token, interface_language })).toMatchObject({ theme, notation, language });
  });
});
