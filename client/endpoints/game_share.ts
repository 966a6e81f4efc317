// A game's public link: read, made and withdrawn on the server where the link will live.
import type { SharePlace } from '../game/share_place';
import { api_request, cloud_request, resolve_cloud_game_id, type RequestOptions } from '../platform/api';

type Send = <T>(path: string, options?: RequestOptions) => Promise<T>;

export interface ShareCalls {
  read: () => Promise<{ token: string | null }>;
  create: (image: string, fen: string) => Promise<{ token: string }>;
  stop: () => Promise<unknown>;
}

function calls(send: Send, game_id: () => Promise<string>): ShareCalls {
  const path = async () => `/games/${encodeURIComponent(await game_id())}/share`;
  return {
    read: async () => send(await path()),
    create: async (image, fen) => send(await path(), { method: 'POST', body: JSON.stringify({ image, fen }) }),
    stop: async () => send(await path(), { method: 'DELETE' }),
  };
}

// On the desktop the game's cloud copy is shared, after one synchronisation of its collection.
export function game_share(place: Exclude<SharePlace, { kind: 'needs_cloud' }>, id: string): ShareCalls {
  if (place.kind === 'cloud') return calls(cloud_request, () => resolve_cloud_game_id(id, true));
  return calls(api_request, async () => id);
}
