// Cached task answers; every task change refreshes the lists, the task, the count and today's summary.
import { keepPreviousData, useQuery, type QueryClient } from '@tanstack/react-query';
import { repertoire_tasks, TASK_KEYS } from '../endpoints/repertoire_tasks';
import type { TasksView } from './task_list_view';
import { TRAINING_KEYS } from './use_training';

export function refresh_tasks(client: QueryClient): Promise<unknown> {
  return Promise.all([client.invalidateQueries({ queryKey: TASK_KEYS.all }), client.invalidateQueries({ queryKey: TRAINING_KEYS.today })]);
}

// The rows stay while another order or status loads.
export function useTasks(view: TasksView) {
  return useQuery({ queryKey: TASK_KEYS.list(view), queryFn: () => repertoire_tasks.list(view), placeholderData: keepPreviousData });
}

const COUNT_EVERY_MS = 120_000;

// The open tasks, counted again every two minutes.
export function useTaskCount() {
  return useQuery({ queryKey: TASK_KEYS.count, queryFn: repertoire_tasks.count, refetchInterval: COUNT_EVERY_MS });
}

export function useTask(id: string | null) {
  return useQuery({ queryKey: TASK_KEYS.one(id ?? ''), queryFn: () => repertoire_tasks.get(id!), enabled: id !== null });
}
