// The maintenance tools of one collection: order, splits, duplicates and ECO codes.
import { api_request } from '../platform/api';

export const SORT_FIELDS = ['white', 'black', 'event', 'gameDate', 'result', 'eco', 'moveCount', 'whiteElo', 'blackElo', 'importOrder'] as const;
export type SortField = (typeof SORT_FIELDS)[number];

export interface DuplicateSide {
  id: string;
  white: string | null;
  black: string | null;
  event: string | null;
  gameDate: string | null;
  moveCount: number;
}

export interface DuplicatePair {
  keep: DuplicateSide;
  remove: DuplicateSide;
}

export type DuplicateMode = 'exact' | 'cross' | 'other';

// Every mode answers a preview in one shape; the first names its list `pairs`, the others `sample`.
export interface DuplicatePreview {
  pairs: DuplicatePair[];
  duplicates: number;
}

export interface DuplicatesRemoved {
  removed: number;
  refreshing: boolean;
}

export interface SplitByEventAnswer {
  totalMoved: number;
  created: { id: string; name: string; gameCount: number }[];
}

export interface SplitAnnotationsAnswer {
  moved: number;
  newCollectionName: string | null;
}

const json = (method: string, body: unknown) => ({ method, body: JSON.stringify(body) });
const at = (id: string) => `/collections/${encodeURIComponent(id)}`;

const DUPLICATE_CALLS: Record<DuplicateMode, string> = { exact: 'check-duplicates', cross: 'dedupe-cross-source', other: 'dedupe-against' };

function duplicates_body(mode: DuplicateMode, other_id: string | null, apply: boolean) {
  return mode === 'other' ? { otherId: other_id, apply } : { apply };
}

export const collection_tools = {
  set_sort: (id: string, sortBy: SortField | null, sortDir: 'asc' | 'desc') =>
    api_request<{ sortBy: string | null; sortDir: 'asc' | 'desc' | null }>(`${at(id)}/sort`, json('PATCH', { sortBy, sortDir })),
  split_by_event: (id: string) => api_request<SplitByEventAnswer>(`${at(id)}/split-by-event`, { method: 'POST' }),
  split_annotations: (id: string) => api_request<SplitAnnotationsAnswer>(`${at(id)}/split-annotations`, { method: 'POST' }),
  preview_duplicates: async (id: string, mode: DuplicateMode, other_id: string | null): Promise<DuplicatePreview> => {
    const answer = await api_request<{ pairs?: DuplicatePair[]; sample?: DuplicatePair[]; duplicates: number }>(
      `${at(id)}/${DUPLICATE_CALLS[mode]}`,
      json('POST', duplicates_body(mode, other_id, false)),
    );
    return { pairs: answer.pairs ?? answer.sample ?? [], duplicates: answer.duplicates };
  },
  remove_duplicates: (id: string, mode: DuplicateMode, other_id: string | null) =>
    api_request<DuplicatesRemoved>(`${at(id)}/${DUPLICATE_CALLS[mode]}`, json('POST', duplicates_body(mode, other_id, true))),
  compute_eco: (id: string, overwrite: boolean) => api_request<{ updated: number; total: number }>(`${at(id)}/compute-eco`, json('POST', { overwrite })),
};
