import { describe, expect, it } from 'vitest';
import { read_search_collection } from './search_collection';

describe('the remembered collection of the board', () => {
  it.each([
    ['{"id":"7","name":"Club"}', { id: '7', name: 'Club' }],
    [null, null],
    ['{', null],
    ['"7"', null],
    ['{"id":7,"name":"Club"}', null],
    ['{"id":"","name":"Club"}', null],
    ['{"id":"7"}', null],
  ])('%s → %j', (raw, read) => {
    expect(read_search_collection(raw)).toEqual(read);
  });
});
