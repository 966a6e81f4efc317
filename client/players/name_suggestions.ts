// What the name picker offers for the typed text.
export interface NameEntry {
  name: string;
  count: number;
}

export const ALL_NAMES_LIMIT = 20000;
export const SERVER_QUERY_LIMIT = 100;
export const SERVER_QUERY_MIN = 3;
const FIRST_ROWS = 50;
const MAX_ROWS = 100;

// "José" and "jose" compare equal.
export const normalise_name = (name: string): string =>
  name
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .toLowerCase();

// Whether the text is long enough to also ask the server.
export const asks_server = (text: string): boolean => normalise_name(text.trim()).length >= SERVER_QUERY_MIN;

export function suggestions(all: NameEntry[], text: string, server: NameEntry[]): NameEntry[] {
  const wanted = normalise_name(text.trim());
  if (wanted === '') return all.slice(0, FIRST_ROWS);
  const matches = (entry: NameEntry) => normalise_name(entry.name).includes(wanted);
  const found = all.filter(matches).slice(0, MAX_ROWS);
  const seen = new Set(found.map((entry) => entry.name));
  const extra = server.filter((entry) => !seen.has(entry.name) && matches(entry));
  return [...found, ...extra].sort((a, b) => b.count - a.count).slice(0, MAX_ROWS);
}

// The first row of a list: add every suggestion not chosen yet, or remove them all when all are chosen.
export function select_all_action(shown: NameEntry[], chosen: string[], text: string): 'select' | 'unselect' | null {
  if (text.trim() === '' || shown.length < 2) return null;
  return shown.every((entry) => chosen.includes(entry.name)) ? 'unselect' : 'select';
}
