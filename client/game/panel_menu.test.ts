import { describe, expect, it } from 'vitest';
import { centre_tab, centre_views, panel_choices } from './panel_menu';
import type { PanelView } from './panel_layout';

describe('panel menu', () => {
  it.each<[PanelView, string[]]>([
    ['moves', ['left', 'right', 'top', 'bottom', 'board']],
    ['engine', ['left', 'right', 'top', 'bottom', 'board', 'close']],
    ['ref', ['centre', 'left', 'right', 'top', 'bottom', 'board', 'close']],
  ])('%s offers %j', (view, choices) => {
    expect(panel_choices(view)).toEqual(choices);
  });
});

describe('centre tabs', () => {
  it('hold the views placed nowhere', () => {
    expect(centre_views(['moves', 'engine', 'ref'], { left: 'engine' })).toEqual(['moves', 'ref']);
    expect(centre_views(['moves'], { board: 'moves' })).toEqual([]);
  });

  it.each<[PanelView[], PanelView | null, PanelView | null]>([
    [['moves', 'ref'], null, 'moves'],
    [['moves', 'ref'], 'ref', 'ref'],
    [['engine', 'col', 'rep', 'mine'], 'moves', 'rep'],
    [['engine', 'col'], 'moves', 'engine'],
    [[], 'moves', null],
  ])('%j with %s chosen show %s', (centre, chosen, shown) => {
    expect(centre_tab(centre, chosen)).toBe(shown);
  });
});
