import { describe, expect, it } from 'vitest';
import { close_tab, forget_tabs, open_tab, read_tabs } from './game_tabs';

describe('game tabs', () => {
  it('keeps an open game, appends a new one and refuses a sixth', () => {
    expect(open_tab(['1', '2'], '2')).toEqual(['1', '2']);
    expect(open_tab(['1', '2'], '3')).toEqual(['1', '2', '3']);
    expect(open_tab(['1', '2', '3', '4', '5'], '6')).toBeNull();
    expect(open_tab(['1', '2', '3', '4', '5'], '5')).toEqual(['1', '2', '3', '4', '5']);
    expect(close_tab(['1', '2', '3'], '2')).toEqual(['1', '3']);
  });

  it.each([
    ['not json', []],
    ['{"a":1}', []],
    ['["7", 8, "9"]', ['7', '9']],
  ])('reads stored tabs %s', (stored, tabs) => {
    expect(read_tabs({ getItem: () => stored })).toEqual(tabs);
  });

  it('forgets deleted games among the stored tabs and keeps the others in order', () => {
    const stored = new Map([['qmGameTabs', '["4","7","9"]']]);
    const storage = { getItem: (key: string) => stored.get(key) ?? null, setItem: (key: string, value: string) => void stored.set(key, value) };
    forget_tabs(['7', '12'], storage);
    expect(read_tabs(storage)).toEqual(['4', '9']);
  });
});
