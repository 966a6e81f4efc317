import { useQuery } from '@tanstack/react-query';
import { useMemo, useSyncExternalStore } from 'react';
import { engine_status } from '../endpoints/engine_status';
import { usePreferences } from '../preferences/preferences_context';
import { engine_catalogue, NO_ENGINE_STATUS } from './catalogue';
import { read_wasm_options } from './wasm_options_cache';

const STATUS_CACHE_MS = 60_000;
const OPTIONS_CHANGED = 'qm:wasm-engine-options';

export const engine_status_key = ['engine-status'] as const;

export function announce_wasm_options() {
  window.dispatchEvent(new Event(OPTIONS_CHANGED));
}

const subscribe = (changed: () => void) => {
  window.addEventListener(OPTIONS_CHANGED, changed);
  return () => window.removeEventListener(OPTIONS_CHANGED, changed);
};
const options_text = () => window.localStorage.getItem('qmWasmEngineOptions') ?? '';

// Every engine the user could switch on, hidden ones included.
export function useEngineCatalogue() {
  const [preferences] = usePreferences();
  const status = useQuery({ queryKey: engine_status_key, queryFn: engine_status, staleTime: STATUS_CACHE_MS, retry: false });
  const cached = useSyncExternalStore(subscribe, options_text);
  return useMemo(
    () => engine_catalogue(status.data ?? NO_ENGINE_STATUS, preferences.engineTuning, read_wasm_options({ getItem: () => cached })),
    [status.data, preferences.engineTuning, cached],
  );
}
