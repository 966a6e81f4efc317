import { describe, expect, it } from 'vitest';
import { rewrite_objects } from './json_walk';

describe('rewrite_objects', () => {
  it('tells each object the key of the array that directly holds it', () => {
    const seen: [string, string | null][] = [];
    rewrite_objects(
      [{ name: 'top', games: [{ name: 'game', nested: { name: 'inner' } }, [{ name: 'deeper' }]] }],
      (object, array_key) => void seen.push([object.name as string, array_key]),
    );
    expect(seen.sort()).toEqual([
      ['deeper', null],
      ['game', 'games'],
      ['inner', null],
      ['top', null],
    ]);
  });
});
