// The records every engine consumer shares, whatever transport carries the UCI lines.

export type EngineKind = 'wasm' | 'server' | 'local' | 'external';
export type OptionType = 'check' | 'spin' | 'combo' | 'button' | 'string';
export type OptionValue = boolean | number | string;

export interface EngineOption {
  name: string;
  type: OptionType;
  default?: string;
  min?: number;
  max?: number;
  vars?: string[];
}

export type SearchLimit = { kind: 'infinite' } | { kind: 'depth' | 'movetime' | 'nodes'; value: number };

export interface EngineDescriptor {
  id: string;
  kind: EngineKind;
  name: string;
  wsParam: string | null;
  options: EngineOption[];
  values: Record<string, OptionValue>;
  limit: SearchLimit;
  color: string;
  host?: string;
}

// Scores are from White's side.
export interface EngineLine {
  multipv: number;
  depth: number;
  cp: number | null;
  mate: number | null;
  san: string[];
  uci: string[];
}

// The engine could not be started, or it failed with a message of its own.
// A remote engine's message is a whole text.
export type EngineError = { kind: 'load' } | { kind: 'engine'; message: string } | { kind: 'remote'; message: string };

export interface EngineState {
  enabled: boolean;
  ready: boolean;
  thinking: boolean;
  engineName: string | null;
  depth: number;
  // The position the lines belong to.
  fen: string;
  lines: EngineLine[];
  error: EngineError | null;
  options: EngineOption[];
}

export const IDLE_STATE: EngineState = { enabled: false, ready: false, thinking: false, engineName: null, depth: 0, fen: '', lines: [], error: null, options: [] };

export const MAX_ACTIVE_ENGINES = 3;
export const DEFAULT_LINE_COUNT = 3;
export const DEFAULT_MAX_LINES = 20;
