import { game_document } from '../../endpoints/game_document';
import { ApiError, api_blob } from '../../platform/api';
import { local_active, read_backend_state } from '../../platform/backend_state';
import { environment } from '../../platform/environment';
import type { ArchiveKind } from './archive_rules';

const state = () => read_backend_state(window.localStorage, environment);

// The user's role on a cloud game, or null when the cloud does not show it to them.
export async function cloud_game_role(gid: string): Promise<string | null> {
  try {
    return (await game_document.header(local_active(state()) ? `online:${gid}` : gid)).role;
  } catch (error) {
    if (error instanceof ApiError && error.status >= 400 && error.status < 500) return null;
    throw error;
  }
}

// The game's PGN text: the reference database's, or the cloud's.
export async function archive_pgn(kind: ArchiveKind, gid: string): Promise<string> {
  if (kind === 'tolvek') return (await api_blob(`/positions/tolvek-pgn/${gid}`)).text();
  const current = state();
  if (!local_active(current)) return (await api_blob(`/games/${gid}/pgn`)).text();
  // Beside a local server the cloud is asked directly, with its own sign-in.
  const headers: Record<string, string> = current.cloud_token ? { Authorization: `Bearer ${current.cloud_token}` } : {};
  const response = await fetch(`${current.cloud_base}/api/games/${gid}/pgn`, { headers });
  if (!response.ok) throw new ApiError(response.status, response.statusText);
  return response.text();
}
