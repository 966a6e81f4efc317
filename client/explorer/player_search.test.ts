import { describe, expect, it } from 'vitest';
import { memory_storage } from '../platform/testing/memory_storage';
import { NO_PLAYER_SEARCH, read_player_search, search_color, write_player_search } from './player_search';

describe('player search storage', () => {
  it('is kept per scope, the text cut to 80 characters', () => {
    const storage = memory_storage();
    write_player_search(storage, 'reference', { text: 'x'.repeat(100), white: false, black: true });
    expect(storage.getItem('qmRefPlayerSearch:reference')).not.toBeNull();
    expect(read_player_search(storage, 'reference')).toEqual({ text: 'x'.repeat(80), white: false, black: true });
    expect(read_player_search(storage, 'mine')).toEqual(NO_PLAYER_SEARCH);
  });

  it.each([
    ['nothing stored', null, NO_PLAYER_SEARCH],
    ['not JSON', '{', NO_PLAYER_SEARCH],
    ['no side ticked', '{"text":"Tal","white":false,"black":false}', { text: 'Tal', white: true, black: true }],
    ['a text that is not text', '{"text":5,"white":true}', { text: '', white: true, black: false }],
  ])('%s reads back as a usable filter', (_, stored, expected) => {
    const storage = memory_storage(stored === null ? {} : { 'qmRefPlayerSearch:col:3': stored });
    expect(read_player_search(storage, 'col:3')).toEqual(expected);
  });

  it.each([
    [true, true, undefined],
    [true, false, 'white'],
    [false, true, 'black'],
  ])('white %s, black %s sends colour %s', (white, black, color) => {
    expect(search_color({ text: 'a', white, black })).toBe(color);
  });
});
