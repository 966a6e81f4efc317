// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Preferences } from '../preferences/preferences';
import { LAST_KEY, OLD_HISTORY_KEY, type PrepEntry } from './prep_filters';
import { usePrepState } from './use_prep_state';

// The account's record as the store keeps it: a change is seen by the next render.
const store = vi.hoisted(() => ({ prefs: {} as Partial<Preferences>, listeners: new Set<() => void>() }));
vi.mock('../preferences/preferences_context', async () => {
  const { useSyncExternalStore } = await import('react');
  const subscribe = (listener: () => void) => (store.listeners.add(listener), () => store.listeners.delete(listener));
  return {
    usePreferences: () => {
      const prefs = useSyncExternalStore(subscribe, () => store.prefs);
      const change = (patch: Partial<Preferences>) => {
        store.prefs = { ...store.prefs, ...patch };
        store.listeners.forEach((listener) => listener());
      };
      return [prefs, change];
    },
  };
});

const entry = (player: string, savedAt: number, more: Partial<PrepEntry> = {}): PrepEntry => ({ player, players: [player], color: 'both', gameTypes: [], sinceYears: null, view: 'summary', savedAt, ...more });
const history = () => store.prefs.prepHistory as PrepEntry[];

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  store.prefs = { prepHistory: [], prepFirstMoves: { white: [], black: {} } };
});
afterEach(() => vi.useRealTimers());

describe('the preparation state', () => {
  it('restores the last filters, and records a preparation once the choices rest, not for a change of view', () => {
    localStorage.setItem(LAST_KEY, JSON.stringify(entry('Ding Liren', 5, { color: 'black' })));
    const { result } = renderHook(() => usePrepState());
    expect(result.current.filters).toMatchObject({ players: ['Ding Liren'], color: 'black' });

    act(() => result.current.set({ players: ['Ding Liren', 'Ding, Liren'] }));
    act(() => vi.advanceTimersByTime(1000));
    act(() => result.current.set({ sinceYears: 3 }));
    act(() => vi.advanceTimersByTime(1000));
    expect(history()).toEqual([]);
    act(() => vi.advanceTimersByTime(500));
    expect(history().map((e) => [e.players, e.sinceYears])).toEqual([[['Ding Liren', 'Ding, Liren'], 3]]);
    expect(JSON.parse(localStorage.getItem(LAST_KEY)!)).toMatchObject({ player: 'Ding Liren', sinceYears: 3 });

    act(() => result.current.set({ view: 'board' }));
    act(() => vi.advanceTimersByTime(2000));
    expect(history()).toHaveLength(1);
    expect(JSON.parse(localStorage.getItem(LAST_KEY)!).view).toBe('board');
  });

  it('follows a preparation started later on another device', () => {
    const { result } = renderHook(() => usePrepState());
    act(() => {
      store.prefs = { ...store.prefs, prepHistory: [entry('Nakamura, Hikaru', Date.now() + 60_000, { color: 'white' })] };
      store.listeners.forEach((listener) => listener());
    });
    expect(result.current.filters).toMatchObject({ players: ['Nakamura, Hikaru'], color: 'white' });
  });

  it('merges the older list of this device into the account once', () => {
    store.prefs.prepHistory = [entry('A', 10)];
    localStorage.setItem(OLD_HISTORY_KEY, JSON.stringify([entry('B', 20), entry('A', 5)]));
    renderHook(() => usePrepState());
    expect(history().map((e) => [e.player, e.savedAt])).toEqual([['B', 20], ['A', 10]]);
    expect(localStorage.getItem(OLD_HISTORY_KEY)).toBeNull();
  });
});
