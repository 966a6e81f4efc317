// Collections, their tags, access and the reference archive: typed calls over the transport.
import { api_request } from '../platform/api';

export const EXERCISE_CATEGORIES = ['strategy', 'tactics', 'calculation', 'endgames'] as const;
export type ExerciseCategory = (typeof EXERCISE_CATEGORIES)[number];

export const USES = [
  'reference',
  'repertoire_white',
  'repertoire_black',
  'my_games',
  'model',
  'training',
  'calculation',
  'tactics',
  'strategy',
  'endgames',
  'lesson',
] as const;
export type Use = (typeof USES)[number];

export type Role = 'reader' | 'editor' | 'admin';

export interface TagRef {
  id: string;
  name: string;
  color: string;
}

export interface Collection {
  id: string;
  syncId: string | null;
  name: string;
  shortName: string;
  description: string;
  imagePath: string | null;
  isRepertoireWhite: boolean;
  isRepertoireBlack: boolean;
  isReference: boolean;
  isMyGames: boolean;
  isModel: boolean;
  category: ExerciseCategory | null;
  uses: Use[];
  // The user's own uses; empty inherits `uses`.
  myUses: Use[];
  isStarred: boolean;
  isTrainingEnabled: boolean;
  isActive: boolean;
  allowExternalDuplicates: boolean;
  role: Role;
  gameCount: number;
  createdAt: string;
  tags: TagRef[];
  historyYear: number | null;
  modelDatabaseId: string | null;
  modelName: string | null;
  modelShortName: string | null;
  // Games in the linked model collection; absent from servers that do not count them.
  modelGameCount?: number | null;
  sortBy: string | null;
  sortDir: 'asc' | 'desc' | null;
}

export interface CollectionTag extends TagRef {
  usageCount: number;
}

export interface AccessEntry {
  userId: string;
  username: string;
  email: string | null;
  role: Role;
  isOwner: boolean;
}

export interface TolvekCollection {
  available: boolean;
  gameCount: number;
}

export interface NewCollection {
  name: string;
  shortName: string;
  description: string;
  uses: Use[];
}

export type CollectionPatch = Partial<
  Pick<Collection, 'name' | 'shortName' | 'description' | 'allowExternalDuplicates' | 'isStarred' | 'isTrainingEnabled' | 'uses'>
> & { modelDatabaseId?: string };

export type TransferMode = 'move' | 'copy';

const json = (method: string, body: unknown) => ({ method, body: JSON.stringify(body) });
const at = (id: string) => `/collections/${encodeURIComponent(id)}`;
// Tags of a cloud collection seen from the desktop live in the cloud's own list.
const tags_path = (cloud: boolean, rest = '') => `/collection-tags${rest}${cloud ? '?cloud=1' : ''}`;

export const collections = {
  list: () => api_request<Collection[]>('/collections'),
  get: (id: string) => api_request<Collection>(at(id)),
  create: (body: NewCollection) => api_request<Collection>('/collections', json('POST', body)),
  update: (id: string, patch: CollectionPatch) => api_request<Collection>(at(id), json('PATCH', patch)),
  set_active: (id: string, active: boolean) => api_request<unknown>(`${at(id)}/active`, json('PATCH', { active })),
  set_my_uses: (id: string, uses: Use[]) => api_request<unknown>(`${at(id)}/my-uses`, json('PATCH', { uses })),
  remove: (id: string) => api_request<unknown>(at(id), { method: 'DELETE' }),
  rebuild_index: (id: string) => api_request<{ games: number; duckDisabled: boolean }>(`${at(id)}/duck-rebuild`, { method: 'POST' }),
  set_tags: (id: string, tagIds: string[]) => api_request<unknown>(`${at(id)}/tags`, json('PUT', { tagIds })),
  transfer: (id: string, targetId: string, mode: TransferMode) =>
    api_request<unknown>(`${at(id)}/transfer`, json('POST', { targetId, mode })),
  access: (id: string) => api_request<AccessEntry[]>(`${at(id)}/access`),
  grant: (id: string, username: string, role: Role) => api_request<unknown>(`${at(id)}/access`, json('POST', { username, role })),
  revoke: (id: string, userId: string) =>
    api_request<unknown>(`${at(id)}/access/${encodeURIComponent(userId)}`, { method: 'DELETE' }),
  tolvek: () => api_request<TolvekCollection>('/tolvek/collection'),
};

export const collection_tags = {
  list: (cloud: boolean) => api_request<CollectionTag[]>(tags_path(cloud)),
  create: (cloud: boolean, name: string, color: string) => api_request<CollectionTag>(tags_path(cloud), json('POST', { name, color })),
};
