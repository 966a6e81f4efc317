import { describe, expect, it } from 'vitest';
import { local_task_id, merge_tasks } from './task_merge';
import type { RepertoireTask } from './task_types';

const task = (id: string, createdAt: string, white: string | null, moveNumber?: number, isWhiteMove?: boolean): RepertoireTask => ({
  id,
  kind: 'review-import',
  status: 'open',
  createdAt,
  game: { id: `g${id}`, white, whiteElo: null, black: null, blackElo: null, result: null, eco: null, event: null, gameDate: null },
  payload: moveNumber === undefined ? {} : { moveNumber, isWhiteMove },
});

describe('merge_tasks', () => {
  const cloud = [task('1', '2026-12-03T10:00:00.000Z', 'Zed', 5, false), task('2', '2026-12-01T10:00:00.000Z', null, 5, true)];
  const local = [task('1', '2026-12-02T10:00:00.000Z', 'anna', 3, true)];

  it.each([
    ['created', 'desc', ['1', 'local:1', '2']],
    ['created', 'asc', ['2', 'local:1', '1']],
    ['white', 'asc', ['local:1', '1', '2']],
    ['white', 'desc', ['1', 'local:1', '2']],
    ['move', 'asc', ['local:1', '2', '1']],
  ] as const)('orders both lists by %s %s, missing values last', (sort, dir, ids) => {
    expect(merge_tasks(cloud, local, { status: 'open', sort, dir }).map((t) => t.id)).toEqual(ids);
  });

  it('keeps the cap over both lists', () => {
    const many = Array.from({ length: 400 }, (_, i) => task(String(i), '2026-12-01T10:00:00.000Z', null));
    expect(merge_tasks(many, many, { status: 'open', sort: 'created', dir: 'desc' })).toHaveLength(500);
  });

  it('tells a local task by its mark', () => {
    expect(local_task_id('local:12')).toBe('12');
    expect(local_task_id('12')).toBeNull();
  });
});
