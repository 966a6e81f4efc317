import { describe, expect, it } from 'vitest';
import { DEFAULT_VIEW, list_query, read_view, sort_by } from './task_list_view';

describe('task list view', () => {
  it.each([
    [null, DEFAULT_VIEW],
    ['not json', DEFAULT_VIEW],
    ['{"status":"done","sort":"elo","dir":"asc"}', { status: 'closed', sort: 'elo', dir: 'asc' }],
    ['{"status":"dismissed"}', { ...DEFAULT_VIEW, status: 'closed' }],
    ['{"status":"closed","sort":"nonsense","dir":"up"}', { ...DEFAULT_VIEW, status: 'closed' }],
  ])('reads %s', (raw, view) => expect(read_view(raw)).toEqual(view));

  it.each([
    ['white', 'asc'],
    ['move', 'asc'],
    ['result', 'asc'],
    ['date', 'desc'],
    ['whiteElo', 'desc'],
    ['elo', 'desc'],
  ] as const)('a new column %s starts %s', (sort, dir) => {
    expect(sort_by({ ...DEFAULT_VIEW, sort: 'created', dir: 'asc' }, sort)).toEqual({ status: 'open', sort, dir });
  });

  it('flips the current column', () => {
    expect(sort_by({ status: 'closed', sort: 'white', dir: 'asc' }, 'white')).toEqual({ status: 'closed', sort: 'white', dir: 'desc' });
  });

  it('leaves the default sort out of the query', () => {
    expect(list_query(DEFAULT_VIEW)).toBe('status=open&dir=desc');
    expect(list_query({ status: 'closed', sort: 'eco', dir: 'asc' })).toBe('status=closed&sort=eco&dir=asc');
  });
});
