import type { GameHeader } from './game_types';

const EN_DASH = '\u2013';

// "?" and "-" are the PGN way of saying "unknown".
function known(value: string | null | undefined): string | null {
  const text = value?.trim();
  return text && text !== '?' && text !== '-' && !/^\?+$/.test(text) ? text : null;
}

function surname(name: string): string {
  const comma = name.indexOf(',');
  return comma > 0 ? name.slice(0, comma).trim() : name;
}

// Empty when neither player is known, so that the page can fall back to its own title.
export function game_title(header: GameHeader): string {
  const white = known(header.white);
  const black = known(header.black);
  if (!white && !black) return '';
  const has_result = known(header.result) !== null && header.result?.trim() !== '*';
  const full = header.isRepertoireWhite || header.isRepertoireBlack || (header.whiteElo === null && header.blackElo === null && !has_result);
  const show = (name: string | null) => (name === null ? '?' : full ? name : surname(name));
  return `${show(white)} ${EN_DASH} ${show(black)}`;
}

const DAY_FIRST_LANGUAGES = new Set(['ca', 'es']);

export function game_breadcrumb(header: GameHeader, language: string): string[] {
  const parts = [known(header.eco), known(header.event) ?? known(header.opening), known(header.round), display_date(header.gameDate, language)];
  return parts.filter((part): part is string => part !== null);
}

// PGN dates are "YYYY.MM.DD" with "??" for an unknown month or day; unknown parts are left out.
export function display_date(date: string | null, language: string): string | null {
  const text = known(date);
  if (!text) return null;
  const match = /^(\d{4}|\?{4})\.(\d{2}|\?\?)\.(\d{2}|\?\?)$/.exec(text);
  if (!match) return text;
  const [, year, month, day] = match as unknown as [string, string, string, string];
  if (year.startsWith('?')) return null;
  const parts = month.startsWith('?') ? [year] : day.startsWith('?') ? [year, month] : [year, month, day];
  const day_first = DAY_FIRST_LANGUAGES.has(language.toLowerCase().split(/[-_]/)[0] ?? '');
  return day_first ? parts.reverse().join('/') : parts.join('.');
}

const NAME_LIMIT = 40;

// For downloaded board images: "Carlsen_Magnus-Nakamura_Hikaru".
export function players_file_name(header: GameHeader): string {
  const part = (name: string | null) => [...(name?.trim() || '?')].slice(0, NAME_LIMIT).join('').replace(/[^\p{L}\p{Nd}_-]+/gu, '_');
  return `${part(header.white)}-${part(header.black)}`;
}
