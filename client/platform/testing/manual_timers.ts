import type { Every } from '../timers';

// Intervals that fire only when a test says so.
export function manual_timers() {
  const running = new Map<number, { ms: number; run: () => void }>();
  let next = 0;
  const every: Every = (ms, run) => {
    const id = next++;
    running.set(id, { ms, run });
    return () => void running.delete(id);
  };
  return {
    every,
    intervals: () => [...running.values()].map((t) => t.ms),
    fire: () => [...running.values()].forEach((t) => t.run()),
  };
}
