import type { EngineOption } from './engine_types';

const KEY = 'qmWasmEngineOptions';

export function read_wasm_options(storage: Pick<Storage, 'getItem'>): EngineOption[] {
  try {
    const value: unknown = JSON.parse(storage.getItem(KEY) ?? '[]');
    return Array.isArray(value) ? value.filter((option) => typeof option?.name === 'string' && typeof option?.type === 'string') : [];
  } catch {
    return [];
  }
}

export function write_wasm_options(storage: Pick<Storage, 'setItem'>, options: EngineOption[]) {
  if (options.length > 0) storage.setItem(KEY, JSON.stringify(options));
}
