import { useEffect, useRef, useState } from 'react';
import { usePreferences } from '../preferences/preferences_context';
import { sanitize_first_moves, take_old_first_moves } from './first_moves';
import { history_key, NO_FILTERS, push_history, read_last, sanitize_history, take_old_history, to_entry, to_filters, write_last, type PrepEntry, type PrepFilters } from './prep_filters';

const HISTORY_PAUSE_MS = 1500;
const PREFS_REFRESH = 'quillmate:prefs-refresh';

const refresh_preferences = () => window.dispatchEvent(new Event(PREFS_REFRESH));

// The screen's filters: restored from this device, kept in the account's history, and following a
// preparation started on another device.
export function usePrepState() {
  const [preferences, change] = usePreferences();
  const [filters, setFilters] = useState<PrepFilters>(() => read_last(window.localStorage) ?? NO_FILTERS);
  const applied_at = useRef(Date.now());
  const history = sanitize_history(preferences.prepHistory);
  const first_moves = sanitize_first_moves(preferences.prepFirstMoves);

  useEffect(() => {
    refresh_preferences();
    const visible = () => document.visibilityState === 'visible' && refresh_preferences();
    document.addEventListener('visibilitychange', visible);
    return () => document.removeEventListener('visibilitychange', visible);
  }, []);

  // Lists this device kept before they moved into the account.
  useEffect(() => {
    const merged = take_old_history(window.localStorage, history);
    if (merged) change({ prepHistory: merged });
    const moves = take_old_first_moves(window.localStorage, first_moves);
    if (moves) change({ prepFirstMoves: moves });
    // Once per visit, against the record as first read.
  }, []);

  useEffect(() => write_last(window.localStorage, filters, Date.now()), [filters]);

  const identity = history_key(filters);
  const latest = useRef({ history, change });
  latest.current = { history, change };
  useEffect(() => {
    if (filters.players.length === 0) return;
    const timer = setTimeout(() => {
      const now = Date.now();
      applied_at.current = now;
      latest.current.change({ prepHistory: push_history(latest.current.history, to_entry(filters, now)) });
    }, HISTORY_PAUSE_MS);
    return () => clearTimeout(timer);
    // The view alone does not make a new entry.
  }, [identity, filters.players.join('\n')]);

  const newest = history[0];
  useEffect(() => {
    if (!newest || newest.savedAt <= applied_at.current || history_key(newest) === identity) return;
    applied_at.current = newest.savedAt;
    setFilters(to_filters(newest));
  }, [newest?.savedAt]);

  function restore(entry: PrepEntry) {
    applied_at.current = Date.now();
    setFilters(to_filters(entry));
  }

  return {
    filters,
    set: (patch: Partial<PrepFilters>) => setFilters((current) => ({ ...current, ...patch })),
    history,
    restore,
    forget: (entry: PrepEntry) => change({ prepHistory: history.filter((old) => old !== entry) }),
    first_moves,
    set_first_moves: (moves: typeof first_moves) => change({ prepFirstMoves: moves }),
  };
}
