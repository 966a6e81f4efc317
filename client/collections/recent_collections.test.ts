import { describe, expect, it } from 'vitest';
import { parse_recent, recent_name, with_recent, type RecentCollection } from './recent_collections';

const entry = (id: string): RecentCollection => ({ id, name: `C${id}` });
const ids = (list: RecentCollection[]) => list.map((e) => e.id);

describe('recent collections', () => {
  it.each([
    ['first opened', [], '1', ['1']],
    ['newest first', ['1', '2'], '3', ['3', '1', '2']],
    ['the sixth pushes the oldest out', ['5', '4', '3', '2', '1'], '6', ['6', '5', '4', '3', '2']],
    ['reopening moves to the front without duplicating', ['3', '2', '1'], '1', ['1', '3', '2']],
    ['reopening the newest keeps the list', ['1', '2'], '1', ['1', '2']],
  ])('%s', (_, before, opened, after) => {
    expect(ids(with_recent(before.map(entry), entry(opened)))).toEqual(after);
  });

  it('takes the newest name of a reopened collection', () => {
    expect(with_recent([entry('1')], { id: '1', name: 'Renamed' })).toEqual([{ id: '1', name: 'Renamed' }]);
  });

  it.each([
    ['not a list', '{"id":"1"}', []],
    ['unreadable', '[{', []],
    ['drops malformed entries', '[{"id":"1","name":"A"},{"id":2,"name":"B"},null]', [{ id: '1', name: 'A' }]],
  ])('reading: %s', (_, raw, expected) => {
    expect(parse_recent(raw)).toEqual(expected);
  });
});

describe('name in the recent list', () => {
  it.each([
    ['short name first', { name: 'Long name', shortName: 'LN' }, 'LN'],
    ['own suffix removed', { name: 'My games · ann', shortName: '' }, 'My games'],
    ["someone else's suffix kept", { name: 'My games · bob', shortName: '' }, 'My games · bob'],
    ['suffix only at the end', { name: 'ann · ann · x', shortName: ' ' }, 'ann · ann · x'],
  ])('%s', (_, collection, expected) => {
    expect(recent_name(collection, 'ann')).toBe(expected);
  });
});
