import { describe, expect, it } from 'vitest';
import { memory_storage } from '../platform/testing/memory_storage';
import { drop_marker, marker_key, read_marker, take_marker, valid_marker, write_marker } from './saved_run_marker';

const NOW = 1_800_000_000_000;
const good = { v: 1, savedAt: NOW - 60_000, ids: ['a', 'b'], idx: 1, results: [{ gameId: 'a', ok: true }] };

describe('the saved run marker', () => {
  it.each<[string, unknown, boolean]>([
    ['a fresh marker', good, true],
    ['another version', { ...good, v: 2 }, false],
    ['older than twelve hours', { ...good, savedAt: NOW - 721 * 60_000 }, false],
    ['no games', { ...good, ids: [] }, false],
    ['an id that is no text', { ...good, ids: ['a', 2] }, false],
    ['an index outside the games', { ...good, idx: 2 }, false],
    ['an index that is no integer', { ...good, idx: 0.5 }, false],
  ])('%s', (_name, value, valid) => {
    expect(valid_marker(value, NOW) !== null).toBe(valid);
  });

  it('drops results without a game id', () => {
    expect(valid_marker({ ...good, results: [{ gameId: 'a' }, { ok: true }, null] }, NOW)?.results).toEqual([{ gameId: 'a' }]);
  });

  it('is found under the path without trailing slashes and removed as it is read', () => {
    const storage = memory_storage();
    write_marker(storage, '/training/7/', { v: 1, savedAt: NOW, ids: ['7'], idx: 0, results: [] });
    expect(Object.keys(storage.dump())).toEqual([marker_key('/training/7')]);
    expect(take_marker(storage, '/training/7', NOW)?.ids).toEqual(['7']);
    expect(take_marker(storage, '/training/7', NOW)).toBeNull();
  });

  it('survives reads until dropped, so a render run twice restores the same run', () => {
    const storage = memory_storage();
    write_marker(storage, '/training/7', { v: 1, savedAt: NOW, ids: ['7'], idx: 0, results: [] });
    expect(read_marker(storage, '/training/7', NOW)?.ids).toEqual(['7']);
    expect(read_marker(storage, '/training/7', NOW)?.ids).toEqual(['7']);
    drop_marker(storage, '/training/7');
    expect(read_marker(storage, '/training/7', NOW)).toBeNull();
  });

  it('ignores storage that fails', () => {
    const broken = { getItem: () => { throw new Error('denied'); }, setItem: () => { throw new Error('denied'); }, removeItem: () => undefined };
    expect(() => write_marker(broken, '/training/7', { v: 1, savedAt: NOW, ids: ['7'], idx: 0, results: [] })).not.toThrow();
    expect(take_marker(broken, '/training/7', NOW)).toBeNull();
  });
});
