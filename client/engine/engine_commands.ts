import type { EngineDescriptor, EngineOption, OptionValue, SearchLimit } from './engine_types';

export interface EngineCommands {
  setoptions: string[];
  go: string;
  key: string;
}

export function option_value_text(option: EngineOption, value: OptionValue): string | null {
  switch (option.type) {
    case 'check':
      return value === true || value === 'true' ? 'true' : 'false';
    case 'spin': {
      const number = typeof value === 'number' ? value : Number(value);
      if (!Number.isFinite(number) || (typeof value === 'string' && value.trim() === '')) return null;
      return String(Math.min(option.max ?? Infinity, Math.max(option.min ?? -Infinity, Math.round(number))));
    }
    case 'combo':
      return typeof value === 'string' && (option.vars ?? []).includes(value) ? value : null;
    case 'string':
      return String(value);
    case 'button':
      return null;
  }
}

const GO_DEFAULTS = { depth: 25, movetime: 3000, nodes: 5_000_000 } as const;

export function go_line(limit: SearchLimit): string {
  if (limit.kind === 'infinite') return 'go infinite';
  const value = Number.isInteger(limit.value) && limit.value > 0 ? limit.value : GO_DEFAULTS[limit.kind];
  return `go ${limit.kind} ${value}`;
}

const MULTIPV = 'setoption name MultiPV value ';

// Engines on the user's own machines keep their settings there: only the line count goes to them.
export function build_engine_commands(engine: EngineDescriptor, line_count: number): EngineCommands {
  const from_values =
    engine.kind === 'wasm' || engine.kind === 'server'
      ? Object.entries(engine.values).flatMap(([name, value]) => {
          const option = engine.options.find((o) => o.name === name);
          const text = option ? option_value_text(option, value) : String(value);
          return text === null ? [] : [`setoption name ${name} value ${text}`];
        })
      : [];
  const setoptions = [...from_values.filter((line) => !line.startsWith(MULTIPV)), `${MULTIPV}${line_count}`];
  const go = go_line(engine.limit);
  return { setoptions, go, key: `${setoptions.join('|')}::${go}` };
}
