// The date as typed: null clears it, undefined means it cannot be read.
export function normalise_date(entry: string): string | null | undefined {
  const text = entry.trim();
  if (text === '') return null;
  let parts = text.split(/[.\-/\s]+/);
  if (parts.length > 3) return undefined;
  // Day first, as most of the world writes dates.
  if (parts.length > 1 && /^\d{4}$/.test(parts.at(-1) ?? '') && !/^\d{4}$/.test(parts[0] ?? '')) parts = [...parts].reverse();
  const [year = '', month, day] = parts;
  if (!/^\d{4}$/.test(year)) return undefined;
  const unknown = (part: string) => /^\?+$/.test(part);
  const in_range = (part: string, max: number) => /^\d{1,2}$/.test(part) && Number(part) >= 1 && Number(part) <= max;
  if (month !== undefined && !unknown(month) && !in_range(month, 12)) return undefined;
  if (day !== undefined && !unknown(day) && (month === undefined || unknown(month) || !in_range(day, 31))) return undefined;
  const two = (part: string | undefined) => (part === undefined || unknown(part) ? '??' : part.padStart(2, '0'));
  return `${year}.${two(month)}.${two(day)}`;
}

export const RESULTS = ['', '1-0', '0-1', '1/2-1/2', '*'] as const;
export const SPEEDS = ['', 'classical', 'rapid', 'blitz', 'bullet', 'correspondence'] as const;

export interface HeaderForm {
  white: string;
  black: string;
  whiteElo: string;
  blackElo: string;
  result: string;
  gameDate: string;
  event: string;
  site: string;
  round: string;
  eco: string;
  opening: string;
  variation: string;
  annotator: string;
  timeControl: string;
  gameType: string;
}

const text = (value: string | number | null | undefined) => (value === null || value === undefined ? '' : String(value));

// The form as it opens on a stored header.
export function header_form(game: { [K in keyof HeaderForm]?: string | number | null }): HeaderForm {
  return {
    white: text(game.white),
    black: text(game.black),
    whiteElo: text(game.whiteElo),
    blackElo: text(game.blackElo),
    result: RESULTS.includes(game.result as (typeof RESULTS)[number]) ? text(game.result) : '',
    gameDate: text(game.gameDate),
    event: text(game.event),
    site: text(game.site),
    round: text(game.round),
    eco: text(game.eco),
    opening: text(game.opening),
    variation: text(game.variation),
    annotator: text(game.annotator),
    timeControl: text(game.timeControl),
    gameType: text(game.gameType),
  };
}

const text_or_null = (text: string) => (text.trim() === '' ? null : text.trim());

export function elo_valid(text: string): boolean {
  return text.trim() === '' || (/^\d+$/.test(text.trim()) && Number(text) <= 4000);
}

// Text trimmed, blanks as null, and an unset speed counts as classical.
export function header_patch(form: HeaderForm) {
  const elo = (text: string) => (text.trim() === '' ? null : Number(text));
  return {
    white: text_or_null(form.white),
    black: text_or_null(form.black),
    whiteElo: elo(form.whiteElo),
    blackElo: elo(form.blackElo),
    result: text_or_null(form.result),
    gameDate: normalise_date(form.gameDate) ?? null,
    event: text_or_null(form.event),
    site: text_or_null(form.site),
    round: text_or_null(form.round),
    eco: text_or_null(form.eco.toUpperCase().slice(0, 3)),
    opening: text_or_null(form.opening),
    variation: text_or_null(form.variation),
    annotator: text_or_null(form.annotator),
    timeControl: text_or_null(form.timeControl),
    gameType: form.gameType.trim() || 'classical',
  };
}
