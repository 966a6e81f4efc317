import type { TournamentTable } from '../endpoints/tournament';

// A Swiss table past this many players waits for the user to ask for the rest.
export const SHOWN_PLAYERS = 60;

// 4 → "4", 0.5 → "½", 4.5 → "4½".
export function points_text(points: number): string {
  const whole = Math.floor(points);
  const half = points - whole >= 0.5;
  if (!half) return String(whole);
  return whole === 0 ? '½' : `${whole}½`;
}

// Dates are shown as the user reads them (`date` turns a PGN date into that form).
export function date_range(table: Pick<TournamentTable, 'from' | 'to' | 'year'>, date: (pgn: string) => string): string | null {
  if (table.from && table.to) return table.from === table.to ? date(table.from) : `${date(table.from)} – ${date(table.to)}`;
  const one = table.from ?? table.to;
  return one ? date(one) : table.year === null ? null : String(table.year);
}

// The parts the subtitle joins, each only when known; the texts of counts come from the caller.
export interface SubtitleTexts {
  rounds: (count: number) => string;
  players: (count: number) => string;
  games: (count: number) => string;
  avg_elo: (elo: number) => string;
  date: (pgn: string) => string;
}

export function subtitle(table: TournamentTable, texts: SubtitleTexts): string {
  const site = table.site && table.site.trim() !== '?' ? table.site : null;
  return [
    site,
    date_range(table, texts.date),
    table.rounds > 0 ? texts.rounds(table.rounds) : null,
    table.players.length > 0 ? texts.players(table.players.length) : null,
    table.games > 0 ? texts.games(table.games) : null,
    table.avgElo === null ? null : texts.avg_elo(table.avgElo),
  ]
    .filter((part): part is string => part !== null && part !== '')
    .join(' · ');
}

export const is_round_robin = (table: Pick<TournamentTable, 'kind'>) => table.kind === 'roundRobin';

// A round robin shows everyone, with its cross table; a long Swiss table the first players until asked.
export function shown_players(table: Pick<TournamentTable, 'kind' | 'players'>, show_all: boolean): number {
  return is_round_robin(table) || show_all ? table.players.length : Math.min(table.players.length, SHOWN_PLAYERS);
}

// Question marks, hyphens and dashes name no tournament.
export const has_event = (event: string | null) => event !== null && /[^\s?\-—]/.test(event);
