// A game opened from a task: the web client moves to the task's working game, and the board goes to
// the task's position once.
import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { useNavigate } from 'react-router';
import { repertoire_tasks, TASK_KEYS } from '../endpoints/repertoire_tasks';
import type { MoveNode } from '../game/game_types';
import { environment } from '../platform/environment';
import { game_path } from './task_paths';
import { task_node } from './task_position';
import type { RepertoireTask } from './task_types';
import { refresh_tasks, useTask } from './use_tasks';

const same = (a: string | null | undefined, b: string) => a !== null && a !== undefined && String(a) === String(b);

export function useTaskLink(task_id: string | null, game_id: string, nodes: MoveNode[] | undefined, go_to: (node_id: string, black_side: boolean) => void): RepertoireTask | undefined {
  const navigate = useNavigate();
  const client = useQueryClient();
  const task = useTask(task_id).data;
  const asked_work = useRef(false);
  const placed = useRef(false);

  useEffect(() => {
    if (!task || task.status !== 'open' || environment.in_desktop_shell || asked_work.current) return;
    if (!same(task.game?.id, game_id)) return;
    asked_work.current = true;
    const to_work = (work_id: string) => {
      const path = game_path({ ...task, workGameId: work_id });
      if (path) navigate(path, { replace: true });
    };
    if (task.workGameId) to_work(task.workGameId);
    // The working game's page knows the task by it; without one the imported game stays in view.
    else
      repertoire_tasks.work(task.id).then(({ gameId }) => {
        client.setQueryData(TASK_KEYS.one(task.id), { ...task, workGameId: gameId });
        void refresh_tasks(client);
        to_work(gameId);
      }, () => undefined);
  }, [task, game_id, navigate, client]);

  useEffect(() => {
    if (!task || !nodes || placed.current) return;
    const work = same(task.workGameId, game_id);
    if (!work && !same(task.game?.id, game_id) && !same(task.payload?.repGameId, game_id)) return;
    placed.current = true;
    const node = task_node(nodes, task.payload ?? {}, work);
    const black_only = task.database?.isRepertoireBlack === true && !task.database.isRepertoireWhite;
    if (node) go_to(node.id, black_only);
  }, [task, nodes, game_id, go_to]);

  return task;
}
