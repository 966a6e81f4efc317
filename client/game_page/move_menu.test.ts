import type { TFunction } from 'i18next';
import { describe, expect, it, vi } from 'vitest';
import { make_nodes } from '../game/testing_nodes';
import { move_menu_items } from './move_menu';
import type { NodeActions } from './use_node_actions';

const t = ((key: string) => key) as unknown as TFunction;
const [main, side] = make_nodes([
  ['a', null, 'e4', { tags: [{ id: 'x', name: 'Idea', color: '#f00' }] }],
  ['b', null, 'd4'],
]);
const tags = [
  { id: 'x', name: 'Idea', color: '#f00' },
  { id: 'y', name: 'Trap', color: '#0f0' },
];

function menu(node = side!, can_edit = true) {
  const actions = { promote: vi.fn(), truncate: vi.fn(), truncate_before: vi.fn(), delete_from: vi.fn(), toggle_tag: vi.fn() };
  const noop = () => undefined;
  const items = move_menu_items(t, { node, can_edit, tags, actions: actions as unknown as NodeActions, on_comment: noop, on_clock: noop, on_replace: noop, on_exercise: noop });
  return { actions, item: (label: string) => items.find((entry) => entry.label === label)!, items };
}

describe('the move menu', () => {
  it.each([
    ['annotation.truncate', 'truncate'],
    ['annotation.truncateBefore', 'truncate_before'],
    ['annotation.deleteFrom', 'delete_from'],
  ] as const)('%s asks first, then removes from the move it was opened on', (label, action) => {
    const { actions, item } = menu();
    expect(item(label).confirm?.question).toBe(`annotation.confirm_${action}`);
    item(label).on_click();
    expect(actions[action]).toHaveBeenCalledWith(side);
  });

  it('offers promotion only off the main line, and saying why', () => {
    expect(menu(side).item('annotation.promote').disabled).toBe(false);
    expect(menu(main).item('annotation.promote')).toMatchObject({ disabled: true, hint: 'annotation.promoteAlreadyMain' });
  });

  it('ticks the tags the move has; a reader sees every edit disabled and no tags, but may still make an exercise', () => {
    expect(menu(main).items.filter((entry) => entry.checked !== undefined).map((entry) => [entry.label, entry.checked])).toEqual([
      ['Idea', true],
      ['Trap', false],
    ]);
    const reader = menu(main, false).items;
    expect(reader.find((entry) => entry.label === 'exercise.title')?.disabled).toBeFalsy();
    expect(reader.filter((entry) => entry.label !== 'exercise.title').every((entry) => entry.disabled)).toBe(true);
    expect(reader.some((entry) => entry.label === 'Idea')).toBe(false);
  });
});
