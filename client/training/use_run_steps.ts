import { useEffect, useRef, useState } from 'react';

export interface After<T> {
  type: 'after';
  ms: number;
  generation: number;
  timer: T;
}

export interface TimerEvent<T> {
  type: 'timer';
  generation: number;
  timer: T;
}

// Holds a run driven by pure steps: "after" effects become timers fed back as events, the rest go to
// `perform`. The latest `step` and `perform` are used, so they may read the latest render's data.
export function useRunSteps<R, T, E, F extends { type: string }>(
  initial: () => R,
  step: (run: R, event: E | TimerEvent<T>) => { run: R; effects: (F | After<T>)[] },
  perform: (effect: F) => void,
) {
  const [run, setRun] = useState(initial);
  const current = useRef(run);
  const latest = useRef({ step, perform });
  latest.current = { step, perform };
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());

  function dispatch(event: E | TimerEvent<T>): void {
    const next = latest.current.step(current.current, event);
    current.current = next.run;
    setRun(next.run);
    for (const effect of next.effects) {
      if (effect.type !== 'after') {
        latest.current.perform(effect as F);
        continue;
      }
      const { ms, generation, timer } = effect as After<T>;
      const id = setTimeout(() => {
        timers.current.delete(id);
        dispatch({ type: 'timer', generation, timer });
      }, ms);
      timers.current.add(id);
    }
  }

  useEffect(() => {
    const pending = timers.current;
    return () => pending.forEach((id) => clearTimeout(id));
  }, []);

  return { run, current, dispatch };
}
