// A list of time controls switched one at a time, in their fixed order; the last one stays.
import { GAME_TYPES, type GameType } from '../preferences/preferences';

export function toggle_time_control(list: readonly GameType[], type: GameType): GameType[] {
  const on = new Set(list);
  if (on.has(type)) {
    if (on.size === 1) return [...list];
    on.delete(type);
  } else on.add(type);
  return GAME_TYPES.filter((known) => on.has(known));
}
