import { describe, expect, it } from 'vitest';
import { drop_area, narrow_placement, place_view, read_panel_placement, read_panel_sizes, resize, unplace_view, type PanelPlacement } from './panel_layout';

const store = (values: Record<string, string>) => (key: string) => values[key] ?? null;

describe('stored panel placement', () => {
  it.each<[string, Record<string, string>, PanelPlacement]>([
    ['nothing stored', {}, {}],
    ['a stored map', { qmGamePanels: '{"left":"ref","bottom":"engine"}' }, { left: 'ref', bottom: 'engine' }],
    ['unknown areas and views dropped', { qmGamePanels: '{"left":"chat","middle":"ref","top":"rep","right":5}' }, { top: 'rep' }],
    ['a view named twice kept once', { qmGamePanels: '{"left":"ref","right":"ref"}' }, { left: 'ref' }],
    ['the map wins over the older settings', { qmGamePanels: '{}', qmGameSplitPanel: 'ref' }, {}],
    ['older settings: below', { qmGameSplitPanel: 'rep', qmGameSplitPlace: 'below' }, { bottom: 'rep' }],
    ['older settings: bottom', { qmGameSplitPanel: 'rep', qmGameSplitPlace: 'bottom' }, { bottom: 'rep' }],
    ['older settings: left', { qmGameSplitPanel: 'mine', qmGameSplitPlace: 'left' }, { left: 'mine' }],
    ['older settings: board', { qmGameSplitPanel: 'col', qmGameSplitPlace: 'board' }, { board: 'col' }],
    ['older settings: anything else is right', { qmGameSplitPanel: 'ref', qmGameSplitPlace: 'side' }, { right: 'ref' }],
    ['older settings: no place is right', { qmGameSplitPanel: 'ref' }, { right: 'ref' }],
    ['older settings: engine is not one of them', { qmGameSplitPanel: 'engine', qmGameSplitPlace: 'left' }, {}],
    ['a damaged map falls back to the older settings', { qmGamePanels: '{left', qmGameSplitPanel: 'ref' }, { right: 'ref' }],
  ])('%s', (_name, values, placement) => {
    expect(read_panel_placement(store(values))).toEqual(placement);
  });

  it("another board's keys: its own map and sizes, never the game page's older settings", () => {
    const storage = { panels: 'qmTablesPanels', sizes: 'qmTablesPanelSizes', legacy: false };
    const values = { qmGamePanels: '{"left":"ref"}', qmGameSplitPanel: 'ref', qmTablesPanelSizes: '{"left":20}' };
    expect(read_panel_placement(store(values), storage)).toEqual({});
    expect(read_panel_placement(store({ ...values, qmTablesPanels: '{"right":"mine"}' }), storage)).toEqual({ right: 'mine' });
    expect(read_panel_sizes(store(values), storage).left).toBe(20);
  });
});

describe('stored panel sizes', () => {
  it.each([
    ['nothing stored', null, { left: 35, right: 40, top: 40, bottom: 45 }],
    ['values in range', '{"left":20,"right":85,"top":10,"bottom":60}', { left: 20, right: 85, top: 10, bottom: 60 }],
    ['values out of range or not numbers', '{"left":90,"right":9,"top":"50","bottom":null}', { left: 35, right: 40, top: 40, bottom: 45 }],
    ['not a map', '[50]', { left: 35, right: 40, top: 40, bottom: 45 }],
  ])('%s', (_name, raw, sizes) => {
    expect(read_panel_sizes(store(raw === null ? {} : { qmGamePanelSizes: raw }))).toEqual(sizes);
  });
});

describe('placing views', () => {
  it.each<[string, PanelPlacement, Parameters<typeof place_view>[1], Parameters<typeof place_view>[2], PanelPlacement]>([
    ['into a free area', { left: 'ref' }, 'engine', 'bottom', { left: 'ref', bottom: 'engine' }],
    ['moving a placed view', { left: 'ref' }, 'ref', 'right', { right: 'ref' }],
    ['swapping two placed views', { left: 'ref', right: 'rep' }, 'ref', 'right', { left: 'rep', right: 'ref' }],
    ['sending the displaced view to the centre', { left: 'ref' }, 'mine', 'left', { left: 'mine' }],
    ['onto its own area', { top: 'moves' }, 'moves', 'top', { top: 'moves' }],
  ])('%s', (_name, placement, view, area, expected) => {
    expect(place_view(placement, view, area)).toEqual(expected);
  });

  it('returns a view to the centre', () => {
    expect(unplace_view({ left: 'ref', top: 'rep' }, 'ref')).toEqual({ top: 'rep' });
    expect(unplace_view({ top: 'rep' }, 'ref')).toEqual({ top: 'rep' });
  });

  it.each<[number, PanelPlacement, PanelPlacement]>([
    [559, { left: 'ref', right: 'rep' }, { top: 'ref', bottom: 'rep' }],
    [559, { left: 'ref', top: 'engine', right: 'rep' }, { left: 'ref', top: 'engine', bottom: 'rep' }],
    [559, { right: 'rep', bottom: 'mine', board: 'engine' }, { right: 'rep', bottom: 'mine', board: 'engine' }],
    [560, { left: 'ref', right: 'rep' }, { left: 'ref', right: 'rep' }],
  ])('at %i pixels %j shows as %j', (width, placement, shown) => {
    expect(narrow_placement(placement, width)).toEqual(shown);
  });
});

describe('dropping a dragged view', () => {
  const layout = { width: 1000, height: 800 };
  it.each([
    [{ x: 500, y: 400 }, true, 'board'],
    [{ x: 100, y: 100 }, false, 'top'],
    [{ x: 900, y: 700 }, false, 'bottom'],
    [{ x: 100, y: 400 }, false, 'left'],
    [{ x: 600, y: 400 }, false, 'right'],
    [{ x: 100, y: 240 }, false, 'left'],
    [{ x: 900, y: 560 }, false, 'right'],
  ])('%j (over the board: %s) → %s', (pointer, over_board, area) => {
    expect(drop_area(pointer, layout, over_board)).toBe(area);
  });
});

describe('resizing', () => {
  it.each([
    [40, 2, 42],
    [40, -2, 38],
    [84, 2, 85],
    [11, -2, 10],
    [50, 100, 85],
  ])('%i by %i → %i', (size, delta, expected) => {
    expect(resize(size, delta)).toBe(expected);
  });
});
