import { useEffect, useState } from 'react';
import { uci_line_to_san, type LineMove } from '../chess/board_moves';
import type { EngineLine } from '../engine/engine_types';
import { run_single_search } from '../engine/run_single_search';
import { useEngineCatalogue } from '../engine/use_engine_catalogue';

// The in-browser engine searches this deep; creating needs this much, or the search's end.
export const EXERCISE_DEPTH = 20;
export const CREATE_DEPTH = 12;

export interface ExerciseAnalysis {
  line: LineMove[];
  depth: number;
  cp: number | null;
  mate: number | null;  // White's point of view
  done: boolean;
  failed: string | null;
  engine: string;
}

const EMPTY = { best: null as EngineLine | null, done: false, failed: null as string | null };

// The position searched for its solution. Engines on other machines come with the engine socket;
// until then the in-browser one analyses.
export function useExerciseAnalysis(fen: string): ExerciseAnalysis {
  const engine = useEngineCatalogue().find((e) => e.kind === 'wasm');
  const [state, setState] = useState(EMPTY);
  useEffect(() => {
    if (!engine) return;
    setState(EMPTY);
    return run_single_search(fen, engine, `go depth ${EXERCISE_DEPTH}`, {
      onLine: (best) => setState((s) => ({ ...s, best })),
      onDone: (best) => setState((s) => ({ ...s, best: best ?? s.best, done: true })),
      onError: (failed) => setState((s) => ({ ...s, failed, done: true })),
    });
    // A new catalogue object for the same engine is no new search.
  }, [fen, engine?.id]);
  const best = state.best;
  return {
    line: best ? uci_line_to_san(fen, best.uci, 40) : [],
    depth: best?.depth ?? 0,
    cp: best?.cp ?? null,
    mate: best?.mate ?? null,
    done: state.done,
    failed: state.failed,
    engine: engine?.name ?? '',
  };
}
