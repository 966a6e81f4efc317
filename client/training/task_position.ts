// The node a task points at in the game shown: by position first, by move number failing that.
import { position_key } from '../chess/position_key';
import type { MoveNode } from '../game/game_types';
import type { TaskPayload } from './task_types';

export function task_node(nodes: readonly MoveNode[], payload: TaskPayload, work_game: boolean): MoveNode | null {
  const fen = (work_game ? payload.workFen : undefined) ?? payload.fen;
  if (fen) {
    const key = position_key(fen);
    const same = nodes.filter((node) => position_key(node.fen) === key);
    const found = same.find((node) => node.isMainLine) ?? same[0];
    if (found) return found;
  }
  if (payload.moveNumber === undefined || payload.moveNumber === null) return null;
  const main = nodes.filter((node) => node.isMainLine && node.moveNumber === payload.moveNumber);
  const white = payload.isWhiteMove !== false;
  return main.find((node) => node.isWhiteMove === white) ?? main.at(-1) ?? null;
}
