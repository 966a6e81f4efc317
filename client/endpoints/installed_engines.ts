// Engines installed on the desktop's computer and linked by the user.
import type { OptionValue, SearchLimit } from '../engine/engine_types';
import { api_request } from '../platform/api';

export interface InstalledEngine {
  id: string;
  path: string;
  name: string;
  shared: boolean;
}

export interface InstalledEngines {
  enabled: boolean;
  engines: InstalledEngine[];
}

const json = (method: string, body: unknown) => ({ method, body: JSON.stringify(body) });

export const installed_engines_api = {
  list: () => api_request<InstalledEngines>('/engines'),
  detect: () => api_request<{ engines: { name: string; path: string }[] }>('/engines/detect'),
  link: (path: string) => api_request<{ id: string }>('/engines', json('POST', { path })),
  change: (id: string, change: { values: Record<string, OptionValue> } | { limit: SearchLimit } | { shared: boolean }) =>
    api_request<void>(`/engines/${encodeURIComponent(id)}`, json('PATCH', change)),
  unlink: (id: string) => api_request<void>(`/engines/${encodeURIComponent(id)}`, { method: 'DELETE' }),
};
