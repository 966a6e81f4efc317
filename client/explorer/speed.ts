import type { ExplorerScope, GameType } from '../endpoints/positions';

export type Speed = 'all' | 'classical' | 'rapidBlitz';
export const SPEEDS: readonly Speed[] = ['all', 'classical', 'rapidBlitz'];

// The active speed clicked again goes back to all games.
export const toggle_speed = (current: Speed, clicked: Speed): Speed => (clicked === current ? 'all' : clicked);

export function speed_game_type(speed: Speed): GameType | undefined {
  if (speed === 'classical') return 'classical';
  if (speed === 'rapidBlitz') return 'rapid,blitz';
  return undefined;
}

export interface TopColumns {
  classical: boolean;
  rapidBlitz: boolean;
}

// A player's own games make a "top players" column meaningless.
export function top_columns(speed: Speed, scope: ExplorerScope, compact: boolean): TopColumns {
  if (scope.kind === 'player') return { classical: false, rapidBlitz: false };
  return { classical: speed !== 'rapidBlitz', rapidBlitz: compact ? speed === 'all' : speed !== 'classical' };
}
