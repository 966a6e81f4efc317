import type { EngineState } from './engine_types';

export type EngineStates = Record<string, EngineState>;

// The engines' states outside React: only the views that show them draw again when they change.
export function state_store() {
  let states: EngineStates = {};
  const listeners = new Set<() => void>();
  return {
    get: () => states,
    set(next: EngineStates) {
      states = next;
      for (const listener of listeners) listener();
    },
    subscribe(listener: () => void) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  };
}

export type StateStore = ReturnType<typeof state_store>;
