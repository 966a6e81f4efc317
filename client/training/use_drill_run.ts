import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef, useSyncExternalStore } from 'react';
import { TASK_KEYS } from '../endpoints/repertoire_tasks';
import { result_queue, results } from '../platform/results';
import { drill_step, idle_run, type DrillEffect, type DrillEvent, type Timer } from './drill_run';
import type { DrillTree, Side } from './drill_tree';
import { answered, type TrainingRecord } from './training_types';
import { TRAINING_KEYS } from './use_training';
import { useRunSteps } from './use_run_steps';

export const record_key = (game_id: string) => ['training', 'record', game_id] as const;

// The run's state on the screen: events go through the pure steps, effects become timers and results.
// The screen is drawn afresh for every game, so the game id stays for the hook's life.
export function useDrillRun(game_id: string, collection_id: string | null, trees: Record<Side, DrillTree> | null) {
  const client = useQueryClient();
  // An attempt not yet answered, from this page or one before it.
  const attempt_waiting = useSyncExternalStore(result_queue.subscribe, () => result_queue.pending(game_id, 'attempt'));
  // The last attempt sent, settled either way: a review waits for it before closing its task.
  const last_attempt = useRef<Promise<unknown>>(Promise.resolve());

  const { run, current, dispatch } = useRunSteps<ReturnType<typeof idle_run>, Timer, DrillEvent, Exclude<DrillEffect, { type: 'after' }>>(
    () => idle_run('white'),
    (state, event) => {
      if (!trees) return { run: state, effects: [] };
      const tree = event.type === 'start' ? trees[event.side] : event.type === 'tree' ? event.tree : trees[state.side];
      return drill_step(tree, state, event as DrillEvent);
    },
    (effect) => {
      switch (effect.type) {
        case 'line':
          void results.line(game_id, answered(effect.result)).catch(() => undefined);
          return;
        case 'session':
          void results.session(game_id, effect.state).catch(() => undefined);
          return;
        case 'attempt':
          last_attempt.current = results.attempt(game_id, answered(effect.result)).then(
            (record: TrainingRecord) => {
              client.setQueryData(record_key(game_id), record);
              void client.invalidateQueries({ queryKey: TRAINING_KEYS.today });
              // Failed lines may have made a review task.
              void client.invalidateQueries({ queryKey: TASK_KEYS.all });
              if (collection_id) void client.invalidateQueries({ queryKey: TRAINING_KEYS.map(collection_id) });
            },
            () => undefined,
          );
      }
    },
  );

  // Edited moves arrive mid-run: the run follows them.
  const before = useRef(trees);
  useEffect(() => {
    const side = current.current.side;
    const old = before.current;
    before.current = trees;
    if (trees && old && old[side] !== trees[side] && current.current.generation > 0) dispatch({ type: 'tree', tree: trees[side] });
    // dispatch and current read refs only.
  }, [trees]);

  return { run, dispatch, attempt_waiting, attempt_settled: () => last_attempt.current };
}
