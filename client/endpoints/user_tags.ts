// The user's own tags of both kinds, managed in the settings: collection tags and move tags.
import { api_request } from '../platform/api';

export type TagKind = 'collection' | 'move';

export interface UserTag {
  id: string;
  name: string;
  color: string;
  usageCount?: number;
}

const json = (method: string, body: unknown) => ({ method, body: JSON.stringify(body) });
const BASE: Record<TagKind, string> = { collection: '/collection-tags', move: '/tags' };
const one = (kind: TagKind, id: string) => `${BASE[kind]}/${encodeURIComponent(id)}`;

// The query each kind's list is cached under, shared with the screens that use the tags.
export const TAG_QUERY_KEYS: Record<TagKind, readonly unknown[]> = { collection: ['collection-tags', false], move: ['move-tags'] };

export const user_tags = {
  list: (kind: TagKind) => api_request<UserTag[]>(BASE[kind]),
  create: (kind: TagKind, name: string, color: string) => api_request<UserTag>(BASE[kind], json('POST', { name, color })),
  update: (kind: TagKind, id: string, patch: { name?: string; color?: string }) => api_request<unknown>(one(kind, id), json('PATCH', patch)),
  remove: (kind: TagKind, id: string) => api_request<unknown>(one(kind, id), { method: 'DELETE' }),
};
