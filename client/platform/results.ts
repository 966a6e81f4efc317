// The browser's result queue: training answers go out through it, never straight to the transport.
import { training } from '../endpoints/training';
import type { Answered, AttemptResult, DrillSessionState, LearnState, LineResult, TrainingRecord } from '../training/training_types';
import { on_connection_change } from './api';
import { create_result_queue, type QueuedResult } from './result_queue';

function send(item: QueuedResult): Promise<unknown> {
  switch (item.kind) {
    case 'line':
      return training.line(item.game_id, item.body as Answered<LineResult>);
    case 'attempt':
      return training.attempt(item.game_id, item.body as Answered<AttemptResult>);
    case 'session':
      return training.save_session(item.game_id, item.body as DrillSessionState | null);
    case 'learn-session':
      return training.save_learn_session(item.game_id, item.body as LearnState | null);
  }
}

export const result_queue = create_result_queue({
  storage: window.localStorage,
  send,
  new_id: () => crypto.randomUUID(),
  log_error: (message, error) => console.error(message, error),
});

on_connection_change((state) => {
  if (!state.server_unreachable && !state.browser_offline) result_queue.retry();
});

export const results = {
  line: (game_id: string, result: Answered<LineResult>) => result_queue.add(game_id, 'line', result),
  attempt: (game_id: string, result: Answered<AttemptResult>) => result_queue.add(game_id, 'attempt', result) as Promise<TrainingRecord>,
  session: (game_id: string, state: DrillSessionState | null) => result_queue.add(game_id, 'session', state),
  learn_session: (game_id: string, state: LearnState | null) => result_queue.add(game_id, 'learn-session', state),
};
