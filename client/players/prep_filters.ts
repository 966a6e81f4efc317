// The preparation screen's choices: what is kept on this device, in the account's history, and what the calls carry.
export const PREP_COLORS = ['white', 'black', 'both'] as const;
export type PrepColor = (typeof PREP_COLORS)[number];
export const PREP_GAME_TYPES = ['classical', 'rapid', 'blitz', 'bullet'] as const;
export const SINCE_YEARS = [1, 3, 5, 10] as const;
export type PrepView = 'summary' | 'list' | 'board';

export interface PrepFilters {
  players: string[];
  color: PrepColor;
  gameTypes: string[];
  sinceYears: number | null;
  view: PrepView;
}

export interface PrepEntry extends PrepFilters {
  player: string;
  savedAt: number;
}

export const NO_FILTERS: PrepFilters = { players: [], color: 'both', gameTypes: [], sinceYears: null, view: 'summary' };

export const LAST_KEY = 'preparation:last';
export const OLD_HISTORY_KEY = 'preparation:history';
const HISTORY_SIZE = 10;
const MAX_NAMES = 20;
const MAX_TYPES = 10;

type Storage = Pick<globalThis.Storage, 'getItem' | 'setItem' | 'removeItem'>;

const is_text = (value: unknown): value is string => typeof value === 'string' && value.trim() !== '';

function parse(text: string | null): unknown {
  try {
    return JSON.parse(text ?? 'null');
  } catch {
    return null;
  }
}

// Whatever another device or an older version stored becomes a well-formed entry, or nothing.
export function sanitize_entry(value: unknown): PrepEntry | null {
  if (!value || typeof value !== 'object') return null;
  const raw = value as Record<string, unknown>;
  if (!is_text(raw.player)) return null;
  const players = Array.isArray(raw.players) ? raw.players.filter(is_text).slice(0, MAX_NAMES) : [];
  return {
    player: raw.player,
    players: players.length > 0 ? players : [raw.player],
    color: raw.color === 'white' || raw.color === 'black' ? raw.color : 'both',
    gameTypes: Array.isArray(raw.gameTypes) ? raw.gameTypes.filter((type): type is string => typeof type === 'string').slice(0, MAX_TYPES) : [],
    sinceYears: typeof raw.sinceYears === 'number' && Number.isFinite(raw.sinceYears) ? raw.sinceYears : null,
    view: raw.view === 'list' || raw.view === 'board' ? raw.view : 'summary',
    savedAt: typeof raw.savedAt === 'number' ? raw.savedAt : 0,
  };
}

export function sanitize_history(value: unknown): PrepEntry[] {
  return Array.isArray(value) ? value.map(sanitize_entry).filter((entry): entry is PrepEntry => entry !== null) : [];
}

export function read_last(storage: Storage): PrepFilters | null {
  const raw = parse(storage.getItem(LAST_KEY)) as Record<string, unknown> | null;
  if (!raw || typeof raw !== 'object' || typeof raw.player !== 'string') return null;
  const entry = sanitize_entry(raw);
  return entry && to_filters(entry);
}

export function to_entry(filters: PrepFilters, savedAt: number): PrepEntry {
  return { player: filters.players[0] ?? '', ...filters, savedAt };
}

export function to_filters({ players, color, gameTypes, sinceYears, view }: PrepEntry): PrepFilters {
  return { players, color, gameTypes, sinceYears, view };
}

export function write_last(storage: Storage, filters: PrepFilters, now: number): void {
  if (filters.players.length === 0) return;
  storage.setItem(LAST_KEY, JSON.stringify(to_entry(filters, now)));
}

// Two preparations of the same first name and filters are one history entry.
export function history_key(entry: Pick<PrepFilters, 'players' | 'color' | 'gameTypes' | 'sinceYears'>): string {
  return [entry.players[0] ?? '', entry.color, [...entry.gameTypes].sort().join(','), entry.sinceYears ?? 'all'].join('|');
}

export function push_history(history: PrepEntry[], entry: PrepEntry): PrepEntry[] {
  const key = history_key(entry);
  return [entry, ...history.filter((old) => history_key(old) !== key)].slice(0, HISTORY_SIZE);
}

// The list this device kept before the history moved into the account: the newer of two equal entries wins.
export function merge_histories(history: PrepEntry[], old: PrepEntry[]): PrepEntry[] {
  const by_key = new Map<string, PrepEntry>();
  for (const entry of [...history, ...old]) {
    const key = history_key(entry);
    const kept = by_key.get(key);
    if (!kept || entry.savedAt > kept.savedAt) by_key.set(key, entry);
  }
  return [...by_key.values()].sort((a, b) => b.savedAt - a.savedAt).slice(0, HISTORY_SIZE);
}

// Read once: the caller stores the merged history when the answer is not null.
export function take_old_history(storage: Storage, history: PrepEntry[]): PrepEntry[] | null {
  const text = storage.getItem(OLD_HISTORY_KEY);
  if (text === null) return null;
  storage.removeItem(OLD_HISTORY_KEY);
  return merge_histories(history, sanitize_history(parse(text)));
}

export const since_year = (sinceYears: number | null, this_year: number): number | null =>
  sinceYears === null ? null : this_year - sinceYears + 1;

// The query pairs every preparation call shares.
export function prep_pairs(filters: PrepFilters, this_year: number): [string, string][] {
  const pairs: [string, string][] = filters.players.map((name) => ['player', name]);
  if (filters.gameTypes.length > 0) pairs.push(['gameTypes', filters.gameTypes.join(',')]);
  const year = since_year(filters.sinceYears, this_year);
  if (year !== null) pairs.push(['sinceYear', String(year)]);
  return pairs;
}

// The answers of one preparation are cached under this key.
export const summary_key = (filters: PrepFilters): string =>
  [filters.players.join('|'), [...filters.gameTypes].sort().join(','), filters.sinceYears ?? 'all'].join('#');

// The side the user plays follows from the opponent's colour; with both, the user picks.
export function user_side(color: PrepColor, chosen: 'white' | 'black'): 'white' | 'black' {
  if (color === 'white') return 'black';
  if (color === 'black') return 'white';
  return chosen;
}
