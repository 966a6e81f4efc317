import { describe, expect, it } from 'vitest';
import { collection_kind, has_zone, is_trainable } from './collection_kind';
import { a_collection } from './testing_fixtures';

describe('collection kind', () => {
  it.each([
    ['history wins over every flag', { historyYear: 2024, isRepertoireWhite: true, isReference: true }, 'history'],
    ['white repertoire before reference', { isRepertoireWhite: true, isReference: true }, 'repWhite'],
    ['black repertoire before model', { isRepertoireBlack: true, isModel: true }, 'repBlack'],
    ['reference before my games', { isReference: true, isMyGames: true }, 'reference'],
    ['my games before model', { isMyGames: true, isModel: true }, 'myGames'],
    ['model before the category', { isModel: true, category: 'tactics' as const }, 'model'],
    ['the exercise category', { category: 'endgames' as const }, 'endgames'],
    ['nothing set', {}, 'collection'],
  ])('%s', (_, fields, kind) => {
    expect(collection_kind(a_collection(fields))).toBe(kind);
  });
});

describe('training and zone', () => {
  it.each([
    ['plain', {}, false, false],
    ['reference', { isReference: true }, false, true],
    ['my games', { isMyGames: true }, false, false],
    ['white repertoire', { isRepertoireWhite: true }, true, true],
    ['black repertoire', { isRepertoireBlack: true }, true, true],
    ['model games', { isModel: true }, true, true],
    ['exercise category', { category: 'calculation' as const }, true, true],
  ])('%s: trainable %s, has a zone %s', (_, fields, trainable, zone) => {
    const c = a_collection(fields);
    expect([is_trainable(c), has_zone(c)]).toEqual([trainable, zone]);
  });
});
