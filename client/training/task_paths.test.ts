import { describe, expect, it } from 'vitest';
import { analysis_path, can_save_to_model, game_path, main_path, review_path } from './task_paths';
import { make_task } from './task_testing';

const game = (id: string) => ({ ...make_task().game!, id });

describe('task paths', () => {
  it.each([
    ['deviation with a repertoire game', make_task({ payload: { repGameId: '12' } }), '/games/12?task=7'],
    ['theirs, cloud repertoire game', make_task({ kind: 'deviation-theirs', payload: { repGameId: 'cloud:88' } }), '/cloud/88?task=7'],
    ['deviation without one', make_task({ payload: {} }), null],
    ['review task never', make_task({ kind: 'review-import', payload: { repGameId: '12' } }), null],
  ])('analysis: %s', (_, task, path) => expect(analysis_path(task)).toBe(path));

  it.each([
    ['open with a working game', make_task({ workGameId: '41' }), '/games/41?task=7'],
    ['closed keeps to the game', make_task({ workGameId: '41', status: 'done' }), '/games/40?task=7'],
    ['open without a working game', make_task(), '/games/40?task=7'],
    ['cloud working game', make_task({ workGameId: 'cloud:900' }), '/cloud/900?task=7'],
    ['cloud game', make_task({ game: game('cloud:55') }), '/cloud/55?task=7'],
    ['no game', make_task({ game: null }), null],
  ])('game: %s', (_, task, path) => expect(game_path(task)).toBe(path));

  it.each([
    ['review-failed drills its lines', make_task({ kind: 'review-failed', workGameId: '41' }), '/training/40?review=7'],
    ['review-failed on a cloud game', make_task({ kind: 'review-failed', game: game('cloud:55') }), '/cloud/55?task=7'],
    ['review-failed without a game', make_task({ kind: 'review-failed', game: null }), null],
    ['deviation opens the game', make_task({ workGameId: '41' }), '/games/41?task=7'],
  ])('main: %s', (_, task, path) => expect(main_path(task)).toBe(path));

  it('reviews a local game in the drill', () => {
    expect(review_path(make_task())).toBe('/training/40?review=7');
  });

  it('saves to the model only with a game and a repertoire', () => {
    expect([make_task(), make_task({ game: null }), make_task({ database: undefined })].map(can_save_to_model)).toEqual([true, false, false]);
  });
});
