import { ApiError } from '../platform/api_error';

export type ExplorerFailure = 'cloud_session' | 'network' | 'other';

// A missing cloud session can be fixed by signing in; a lost connection only by trying again.
export function explorer_failure(error: unknown): ExplorerFailure {
  if (!(error instanceof ApiError)) return 'other';
  if (error.code === 'cloud_session') return 'cloud_session';
  return error.code === 'network' || error.status === 0 ? 'network' : 'other';
}
