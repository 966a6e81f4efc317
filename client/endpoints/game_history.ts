// The kept versions of a game and restoring one.
import { api_request } from '../platform/api';

export type VersionKind = 'daily' | 'before_delete' | 'before_restore';

export interface GameVersion {
  id: string;
  // The game in the History collection that holds the copy.
  copyId: string;
  kind: VersionKind;
  stateAt: string;
  // Plies of the main line.
  moveCount: number;
}

const history = (id: string) => `/games/${encodeURIComponent(id)}/history`;

export const game_history = {
  list: (id: string) => api_request<GameVersion[]>(history(id)),
  restore: (id: string, version_id: string) => api_request<unknown>(`${history(id)}/${encodeURIComponent(version_id)}/restore`, { method: 'POST' }),
};
