import { DEFAULT_LINE_COUNT, DEFAULT_MAX_LINES, type EngineDescriptor, type EngineKind, type EngineOption, type OptionValue, type SearchLimit } from './engine_types';

export interface RemoteEngineEntry {
  id: string;
  name: string;
  host?: string;
  options?: EngineOption[];
  values?: Record<string, OptionValue>;
  limit?: SearchLimit;
}

export interface EngineStatus {
  remote: boolean;
  engines: string[];
  local?: RemoteEngineEntry[];
  external?: RemoteEngineEntry[];
  host?: string;
}

export interface EngineTuning {
  values: Record<string, OptionValue>;
  limit: SearchLimit;
}

export const NO_ENGINE_STATUS: EngineStatus = { remote: false, engines: [] };

const FIXED_COLORS: Record<string, string> = { wasm: '#14b8a6', sf: '#14b8a6', lc0: '#8b5cf6' };
const PALETTE = ['#ec4899', '#f59e0b', '#06b6d4', '#a3e635'];

export const LC0_CONTEMPT_OPTIONS: EngineOption[] = [
  { name: 'Contempt', type: 'spin', default: '0', min: -1000, max: 1000 },
  { name: 'ContemptMode', type: 'combo', default: 'disable', vars: ['disable', 'white_side_analysis', 'black_side_analysis', 'play'] },
];

const LIMIT_KINDS = ['depth', 'movetime', 'nodes'];

export function read_limit(value: unknown): SearchLimit {
  const limit = value as { kind?: unknown; value?: unknown } | null;
  if (limit && LIMIT_KINDS.includes(limit.kind as string) && Number.isInteger(limit.value) && (limit.value as number) > 0)
    return { kind: limit.kind as 'depth', value: limit.value as number };
  return { kind: 'infinite' };
}

function read_values(value: unknown): Record<string, OptionValue> {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return {};
  return Object.fromEntries(Object.entries(value).filter(([, v]) => ['boolean', 'number', 'string'].includes(typeof v))) as Record<string, OptionValue>;
}

// The stored preference is whatever the server kept: anything unreadable counts as not tuned.
export function read_tuning(tuning: Record<string, unknown>, id: string): EngineTuning {
  const entry = tuning[id] as { values?: unknown; limit?: unknown } | undefined;
  return { values: read_values(entry?.values), limit: read_limit(entry?.limit) };
}

export function engine_catalogue(status: EngineStatus, tuning: Record<string, unknown>, wasm_options: EngineOption[]): EngineDescriptor[] {
  const out: EngineDescriptor[] = [];
  const add = (engine: Omit<EngineDescriptor, 'color'>) => out.push({ ...engine, color: FIXED_COLORS[engine.id] ?? PALETTE[out.length % PALETTE.length]! });
  const tuned = (id: string) => {
    const own = read_tuning(tuning, id);
    return { values: { MultiPV: DEFAULT_LINE_COUNT, ...own.values }, limit: own.limit };
  };
  if (status.remote)
    for (const id of status.engines)
      add({ id, kind: 'server', name: id === 'lc0' ? 'Lc0' : 'Stockfish', wsParam: id, options: id === 'lc0' ? LC0_CONTEMPT_OPTIONS : [], ...tuned(id) });
  add({ id: 'wasm', kind: 'wasm', name: 'Stockfish', wsParam: null, options: wasm_options, ...tuned('wasm') });
  const entries = (kind: EngineKind, prefix: string, list: RemoteEngineEntry[] | undefined) => {
    for (const entry of list ?? []) {
      const id = `${prefix}${entry.id}`;
      add({ id, kind, name: entry.name, wsParam: id, options: entry.options ?? [], values: read_values(entry.values), limit: read_limit(entry.limit), ...(entry.host ? { host: entry.host } : {}) });
    }
  };
  entries('local', 'local:', status.local);
  entries('external', 'ext:', status.external);
  return out;
}

// What switching the engine on starts: on the desktop the computer's own engine, else the first offered.
export function first_engine(available: EngineDescriptor[], in_desktop_shell: boolean): EngineDescriptor | undefined {
  return (in_desktop_shell ? available.find((engine) => engine.kind === 'local') : undefined) ?? available[0];
}

export function default_line_count(engine: EngineDescriptor): number {
  const value = engine.values.MultiPV;
  return typeof value === 'number' && Number.isFinite(value) ? value : DEFAULT_LINE_COUNT;
}

export function max_line_count(engine: EngineDescriptor): number {
  return engine.options.find((option) => option.name === 'MultiPV')?.max ?? DEFAULT_MAX_LINES;
}

export function clamp_line_count(engine: EngineDescriptor, count: number): number {
  return Math.min(max_line_count(engine), Math.max(1, count));
}
