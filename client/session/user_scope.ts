import type { KeyValueStorage } from '../platform/backend_state';

// Everything one user leaves in the browser that the next user must not see.
export const USER_SCOPED_KEYS = [
  'qmPrepFirstMoves',
  'qmResumeRoute',
  'ee_prefs',
  'searchCollection',
  'qmExerciseCollection',
  'qmIdeaForm',
  'preparation:last',
  'preparation:history',
  'qmGameColumns',
  'collections.viewMode',
  'qmDrillOrder',
  'qmDirecteHideEmpty',
  'qmDirecteHidden',
  'qmSyncLog',
  'qmRecentCollections',
  'qmRecentGames',
] as const;

export interface UserScope {
  local: KeyValueStorage;
  session: Pick<Storage, 'clear'>;
  clear_query_cache: () => void;
}

export function clear_user_scope({ local, session, clear_query_cache }: UserScope): void {
  for (const key of USER_SCOPED_KEYS) local.removeItem(key);
  session.clear();
  clear_query_cache();
}
