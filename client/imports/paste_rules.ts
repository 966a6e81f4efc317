// Reading a pasted text: a lone position, or PGN whose first Event names the result.

const FEN = /^[pnbrqkPNBRQK1-8]+(\/[pnbrqkPNBRQK1-8]+){7} [wb] (-|[KQkq]{1,4}) (-|[a-h][36]) \d+ \d+$/;

export const is_fen = (text: string) => FEN.test(text.trim());

// The first Event tag's value, unless it is unknown ("?" or "??").
export function first_event(text: string): string | null {
  const match = /\[\s*Event\s+"((?:[^"\\]|\\.)*)"\s*\]/.exec(text);
  const value = match?.[1]?.replace(/\\(.)/g, '$1').trim() ?? '';
  return value === '' || value === '?' || value === '??' ? null : value;
}

const pad = (n: number) => String(n).padStart(2, '0');
const day = (now: Date) => `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;

// A new collection takes the typed name, else the Event, else "PGN" and today's date.
export function new_collection_name(typed: string, text: string, now: Date): string {
  return typed.trim() || first_event(text) || `PGN ${day(now)}`;
}

// The file sent to an existing collection: the Event (or the fallback) and the date and time of the paste.
export function pasted_file_name(text: string, fallback: string, now: Date): string {
  return `${first_event(text) ?? fallback} (${day(now)} ${pad(now.getHours())}:${pad(now.getMinutes())}).pgn`;
}
