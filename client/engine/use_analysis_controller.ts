import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import { repair_fen } from '../chess/position_key';
import { usePreferences } from '../preferences/preferences_context';
import { engine_arrows, type EngineArrow } from './arrows';
import { clamp_line_count, default_line_count, first_engine } from './catalogue';
import { build_engine_commands } from './engine_commands';
import { EngineConnection } from './engine_connection';
import { IDLE_STATE, MAX_ACTIVE_ENGINES, type EngineDescriptor, type EngineState } from './engine_types';
import { frame_batch } from './frame_batch';
import { state_store, type EngineStates } from './state_store';
import { worker_port, type LinePort } from './line_port';
import { browser_socket, socket_port } from './socket_port';
import { engine_socket_url } from './socket_url';
import { read_backend_state } from '../platform/backend_state';
import { environment } from '../platform/environment';
import { threat_fen } from './threat';
import { announce_wasm_options, useEngineCatalogue } from './use_engine_catalogue';
import { write_wasm_options } from './wasm_options_cache';

export interface EngineSlot extends EngineState {
  engine: EngineDescriptor;
  isRemote: boolean;
}

// The browser engine ends a stopped search only tens of milliseconds later: a second worker (another
// 16 MB of hash) takes the next position meanwhile. A remote engine is one engine, not two.
const ENGINES_PER_SLOT = { wasm: 2, server: 1, local: 1, external: 1 } as const;

// Engines elsewhere are reached through the engine socket of the server that runs them.
function open_port(engine: EngineDescriptor): LinePort {
  if (engine.kind === 'wasm' || engine.wsParam === null) return worker_port();
  const param = engine.wsParam;
  return socket_port({
    url: () => engine_socket_url(read_backend_state(window.localStorage, environment), param, window.location.origin),
    open: browser_socket,
    wait: (ms, run) => {
      const timer = window.setTimeout(run, ms);
      return () => window.clearTimeout(timer);
    },
  });
}

// One board screen's engines: which are on, on what position, and what they say.
// `held`: a navigation key is held down, and the position only passing by.
export function useAnalysisController(fen: string, held = false) {
  const [preferences] = usePreferences();
  const catalogue = useEngineCatalogue();
  const available = useMemo(() => catalogue.filter((engine) => !preferences.hiddenEngines.includes(engine.id)), [catalogue, preferences.hiddenEngines]);
  const [chosen, setChosen] = useState<string[]>([]);
  const [line_counts, setLineCounts] = useState<Record<string, number>>({});
  const [threat, setThreat] = useState(false);

  const first = first_engine(available, environment.in_desktop_shell);
  // Ids gone from the catalogue or hidden are switched off.
  const activeIds = useMemo(() => chosen.filter((id) => available.some((engine) => engine.id === id)), [chosen, available]);
  const position = repair_fen(fen);
  const threat_position = useMemo(() => threat_fen(position), [position]);
  const threatOn = threat && threat_position !== null;
  const analysisFen = threatOn ? threat_position : position;

  const connections = useRef(new Map<string, EngineConnection>());
  const [store] = useState(state_store);
  const draw = useMemo(
    () =>
      frame_batch(() => {
        const next: EngineStates = {};
        for (const [id, connection] of connections.current) next[id] = connection.state;
        store.set(next);
      }),
    [store],
  );

  const lineCount = useCallback(
    (id: string) => {
      const engine = catalogue.find((e) => e.id === id);
      return line_counts[id] ?? (engine ? default_line_count(engine) : 3);
    },
    [catalogue, line_counts],
  );

  // Before the paint: a step tells the engine to stop without waiting a frame.
  useLayoutEffect(() => {
    for (const engine of catalogue) {
      const enabled = activeIds.includes(engine.id);
      const input = { fen: analysisFen, enabled, held, commands: build_engine_commands(engine, lineCount(engine.id)) };
      const connection = connections.current.get(engine.id);
      if (connection) connection.update(input);
      else if (enabled) connections.current.set(engine.id, new EngineConnection(input, () => open_port(engine), draw, ENGINES_PER_SLOT[engine.kind]));
    }
  }, [catalogue, activeIds, analysisFen, held, lineCount, draw]);

  useEffect(() => {
    const all = connections.current;
    return () => {
      for (const connection of all.values()) connection.dispose();
      all.clear();
    };
  }, []);

  // The browser engine's options are remembered for the settings screen and the next start.
  useEffect(() => {
    let known = 0;
    return store.subscribe(() => {
      const options = store.get().wasm?.options ?? [];
      if (options.length === known) return;
      known = options.length;
      write_wasm_options(window.localStorage, options);
      announce_wasm_options();
    });
  }, [store]);

  const toggle = useCallback(
    (id: string) =>
      setChosen((now) => {
        const on = now.filter((x) => available.some((e) => e.id === x));
        if (on.includes(id)) return on.filter((x) => x !== id);
        return on.length < MAX_ACTIVE_ENGINES ? [...on, id] : on;
      }),
    [available],
  );

  return {
    available,
    activeIds,
    full: activeIds.length >= MAX_ACTIVE_ENGINES,
    store,
    anyOn: activeIds.length > 0,
    toggle,
    switchOn: useCallback(() => setChosen((now) => (now.length > 0 || !first ? now : [first.id])), [first]),
    switchOff: useCallback(() => setChosen([]), []),
    lineCount,
    changeLineCount: (id: string, delta: number) => {
      const engine = catalogue.find((e) => e.id === id);
      if (engine) setLineCounts((now) => ({ ...now, [id]: clamp_line_count(engine, lineCount(id) + delta) }));
    },
    threatAvailable: threat_position !== null,
    threatOn,
    toggleThreat: () => {
      if (!threat && activeIds.length === 0 && first) setChosen([first.id]);
      setThreat((on) => !on);
    },
    analysisFen,
  };
}

export type AnalysisController = ReturnType<typeof useAnalysisController>;

// What the active engines say; only the component that asks draws again on each engine frame.
export function useEngineSlots({ store, activeIds, available, analysisFen }: AnalysisController): EngineSlot[] {
  const states = useSyncExternalStore(store.subscribe, store.get);
  return useMemo(
    () =>
      activeIds.flatMap((id) => {
        const engine = available.find((e) => e.id === id);
        if (!engine) return [];
        const state = { ...IDLE_STATE, ...states[id] };
        // Until the engine hears of a new position its lines are of the old one: they are not shown.
        const lines = state.fen === analysisFen ? state.lines : [];
        return [{ ...state, lines, depth: lines.length ? state.depth : 0, engine, isRemote: engine.kind !== 'wasm' }];
      }),
    [states, activeIds, available, analysisFen],
  );
}

// Each engine's best move; worked out again only when some first move changes.
export function useEngineArrows(controller: AnalysisController): EngineArrow[] {
  const slots = useEngineSlots(controller);
  const { analysisFen, threatOn } = controller;
  const first_moves = slots.map((slot) => `${slot.engine.id}:${slot.engine.color}:${slot.lines[0]?.uci[0] ?? ''}`).join(' ');
  return useMemo(
    () => engine_arrows(slots.map((slot) => ({ id: slot.engine.id, color: slot.engine.color, first: slot.lines[0]?.uci[0] })), analysisFen, threatOn),
    [first_moves, analysisFen, threatOn],
  );
}
