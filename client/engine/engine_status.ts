import type { EngineStatus, RemoteEngineEntry } from './catalogue';

// The desktop asks its own backend and the cloud account; the cloud's engines count when the local
// backend offers none, and its external engines when they run on another computer.
export function merge_engine_status(local: EngineStatus, cloud: EngineStatus | null): EngineStatus {
  if (!cloud) return local;
  const external: RemoteEngineEntry[] = [...(local.external ?? []), ...(cloud.external ?? []).filter((entry) => entry.host !== local.host)];
  return { ...local, remote: local.remote || cloud.remote, engines: local.remote ? local.engines : cloud.engines, external };
}

export function read_engine_status(value: unknown): EngineStatus | null {
  const status = value as Partial<EngineStatus> | null;
  if (typeof status !== 'object' || status === null) return null;
  const list = (entries: unknown) => (Array.isArray(entries) ? (entries.filter((e) => typeof e?.id === 'string' && typeof e?.name === 'string') as RemoteEngineEntry[]) : []);
  return {
    remote: status.remote === true,
    engines: Array.isArray(status.engines) ? status.engines.filter((id): id is string => typeof id === 'string') : [],
    local: list(status.local),
    external: list(status.external),
    ...(typeof status.host === 'string' ? { host: status.host } : {}),
  };
}
