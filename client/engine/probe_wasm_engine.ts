import type { EngineOption } from './engine_types';
import { probe_engine_options } from './run_single_search';
import { announce_wasm_options } from './use_engine_catalogue';
import { write_wasm_options } from './wasm_options_cache';

export async function probeWasmEngine(): Promise<EngineOption[]> {
  const options = await probe_engine_options();
  if (options.length > 0) {
    write_wasm_options(window.localStorage, options);
    announce_wasm_options();
  }
  return options;
}
