// The one seam between the transport and the offline store and sync: live-game edits,
// offline answers, the answer cache and the id map between the local and cloud numbering.

// A layer either answers (`{ answer }`) or declines (null) and lets the request go out.
export type LayerAnswer = { answer: unknown } | null;

export interface IdMaps {
  games: Record<string, string>;
  databases: Record<string, string>;
}

// "local": local ids → cloud ids; "cloud": cloud ids → local ids.
export type IdDirection = 'local' | 'cloud';

export interface OfflineLayer {
  live_answer(path: string, method: string, body: string | undefined): Promise<LayerAnswer>;
  offline_answer(path: string, method: string, body: string | undefined): Promise<LayerAnswer>;
  cache_answer(path: string, answer: unknown): void;
  map_ids(direction: IdDirection, games: string[], databases: string[]): Promise<IdMaps>;
  // One synchronisation run of a cloud collection, so that its games get local ids.
  sync_cloud_collection(cloud_collection_id: string): Promise<void>;
}

// Until the offline store exists: nothing is answered locally and no id has a counterpart.
export const declining_offline_layer: OfflineLayer = {
  live_answer: async () => null,
  offline_answer: async () => null,
  cache_answer: () => {},
  map_ids: async () => ({ games: {}, databases: {} }),
  sync_cloud_collection: async () => {},
};
