import type { EngineKind, EngineOption, OptionValue, SearchLimit } from './engine_types';

const FILE_LIKE = /file|path|folder|dir|log|book|weights|syzygy|nnue/i;
const SERVER_FIXED = ['Threads', 'Hash', 'NumaPolicy'];
const FIRST = ['Threads', 'Hash', 'MultiPV', 'Skill Level', 'UCI_Elo', 'UCI_LimitStrength', 'UCI_ShowWDL', 'Move Overhead'];

// What a user may set here: no buttons, no files, and on the server nothing about its machine.
export function editable_options(options: EngineOption[], kind: EngineKind): EngineOption[] {
  const rank = (option: EngineOption) => {
    const at = FIRST.indexOf(option.name);
    return at < 0 ? FIRST.length : at;
  };
  return options
    .filter((option) => option.type !== 'button' && !FILE_LIKE.test(option.name) && !(kind === 'server' && SERVER_FIXED.includes(option.name)))
    .sort((a, b) => rank(a) - rank(b) || a.name.localeCompare(b.name));
}

export function shown_value(option: EngineOption, values: Record<string, OptionValue>): OptionValue {
  const stored = values[option.name];
  if (stored !== undefined) return stored;
  if (option.type === 'check') return option.default === 'true';
  if (option.type === 'spin') {
    const number = Number(option.default);
    return option.default !== undefined && option.default !== '' && Number.isFinite(number) ? number : (option.min ?? 0);
  }
  return option.default ?? '';
}

const LIMIT_DEFAULTS = { depth: 22, movetime: 3000, nodes: 5_000_000 } as const;

export function limit_of_kind(kind: SearchLimit['kind']): SearchLimit {
  return kind === 'infinite' ? { kind } : { kind, value: LIMIT_DEFAULTS[kind] };
}
