import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef, useState } from 'react';
import { results } from '../platform/results';
import { drill_step, idle_run, type DrillEffect, type DrillEvent, type DrillRun } from './drill_run';
import type { DrillTree, Side } from './drill_tree';
import { answered, type TrainingRecord } from './training_types';
import { TRAINING_KEYS } from './use_training';

export const record_key = (game_id: string) => ['training', 'record', game_id] as const;

// The run's state on the screen: events go through the pure steps, effects become timers and results.
// The screen is drawn afresh for every game, so the game id stays for the hook's life.
export function useDrillRun(game_id: string, collection_id: string | null, trees: Record<Side, DrillTree> | null) {
  const client = useQueryClient();
  const [run, setRun] = useState<DrillRun>(() => idle_run('white'));
  const [attempt_waiting, setAttemptWaiting] = useState(false);
  const current = useRef(run);
  const latest_trees = useRef(trees);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());
  const collection = useRef(collection_id);
  collection.current = collection_id;

  function dispatch(event: DrillEvent): void {
    const all = latest_trees.current;
    if (!all) return;
    const tree = event.type === 'start' ? all[event.side] : event.type === 'tree' ? event.tree : all[current.current.side];
    const step = drill_step(tree, current.current, event);
    current.current = step.run;
    setRun(step.run);
    for (const effect of step.effects) perform(effect);
  }

  function perform(effect: DrillEffect): void {
    switch (effect.type) {
      case 'after': {
        const timer = setTimeout(() => {
          timers.current.delete(timer);
          dispatch({ type: 'timer', generation: effect.generation, timer: effect.timer });
        }, effect.ms);
        timers.current.add(timer);
        return;
      }
      case 'line':
        void results.line(game_id, answered(effect.result)).catch(() => undefined);
        return;
      case 'session':
        void results.session(game_id, effect.state).catch(() => undefined);
        return;
      case 'attempt':
        setAttemptWaiting(true);
        results.attempt(game_id, answered(effect.result)).then(
          (record: TrainingRecord) => {
            setAttemptWaiting(false);
            client.setQueryData(record_key(game_id), record);
            void client.invalidateQueries({ queryKey: TRAINING_KEYS.today });
            if (collection.current) void client.invalidateQueries({ queryKey: TRAINING_KEYS.map(collection.current) });
          },
          () => setAttemptWaiting(false),
        );
    }
  }

  // Edited moves arrive mid-run: the run follows them.
  useEffect(() => {
    const before = latest_trees.current;
    latest_trees.current = trees;
    const side = current.current.side;
    if (trees && before && before[side] !== trees[side] && current.current.generation > 0) dispatch({ type: 'tree', tree: trees[side] });
  }, [trees]);

  useEffect(() => {
    const pending = timers.current;
    return () => pending.forEach((timer) => clearTimeout(timer));
  }, []);

  return { run, dispatch, attempt_waiting };
}
