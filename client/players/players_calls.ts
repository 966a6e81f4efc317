// The player index, records and reports over the transport.
import { api_request } from '../platform/api';
import type { EcoCount, PrepGame, StyleRecord } from './prep_calls';
import type { RatingPoint } from './rating_chart';
import type { Results } from './score';

export interface IndexRow extends Results {
  id: number;
  name: string;
  title: string | null;
  federation: string | null;
  games: number;
  fideElo: number | null;
  maxElo: number | null;
  firstDate: string | null;
  lastDate: string | null;
  fideId: number | null;
  playerId: number | null;
}

export interface IndexState {
  rows: number;
  games: number;
  updatedAt: string | null;
  running: boolean;
  error: string | null;
}

export interface PlayerStats extends Results {
  total: number;
  asWhite: number;
  asBlack: number;
}

export interface PlayerRecord {
  id: number;
  name: string;
  title: string | null;
  womenTitle: string | null;
  federation: string | null;
  birthYear: number | null;
  fideId: number | null;
  standardElo: number | null;
  rapidElo: number | null;
  blitzElo: number | null;
  aliases: { id: number; alias: string; source: string }[];
  stats: PlayerStats;
}

export interface FideHistory {
  classical: RatingPoint[];
  rapid: RatingPoint[];
  blitz: RatingPoint[];
}

export interface PlayerCard {
  name: string;
  player: PlayerRecord | null;
  stats: PlayerStats;
  peak: { elo: number; date: string | null } | null;
  eloHistory: RatingPoint[];
  openings: { white: EcoCount[]; black: EcoCount[] };
  firstYear: number | null;
  lastYear: number | null;
}

export interface ReportGame {
  id: string | number;
  date: string | null;
  white: boolean;
  result: string;
  event: string | null;
}

export interface Streak {
  len: number;
  from: string | null;
  to: string | null;
}

export interface PlayerReport {
  total: number;
  names: string[];
  withTolvek: boolean;
  rivals: (Results & { name: string; games: number; avgElo: number | null; list: ReportGame[] })[];
  bandGames: number;
  bands: (Results & { key: string; games: number })[];
  streaks: { games: number; unbeaten: Streak; wins: Streak; winless: Streak; current: { wins: number; unbeaten: number; winless: number; last: string | null } };
  colors: { white: Results & { games: number; avgOpp: number | null }; black: Results & { games: number; avgOpp: number | null } };
  years: (Results & { year: number; games: number })[];
  style: StyleRecord | null;
  openings: { white: (EcoCount & { oppEloSum: number; oppEloN: number })[]; black: (EcoCount & { oppEloSum: number; oppEloN: number })[] };
}

// A player's game as the players' calls list it: the preparation list's row and where it is kept.
export interface PlayerGame extends PrepGame {
  collection?: string | null;
  collectionId?: string | number | null;
  whitePlayerId?: number | null;
  blackPlayerId?: number | null;
}

export interface SearchPlayer {
  id: number;
  name: string;
  title: string | null;
  federation: string | null;
  fideId: number | null;
  standardElo: number | null;
  birthYear: number | null;
}

export interface HeadToHead {
  total: number;
  all: Results;
  aWhite: Results;
  aBlack: Results;
  games: { id: string | number; gameDate: string | null; aWhite: boolean; result: string; event: string | null; round: string | null; white: string; black: string }[];
}

// Who a name belongs to, as far as it is known.
export interface PlayerRef {
  id?: number | null;
  fideId?: number | null;
  name: string;
}

const json = (method: string, body?: unknown) => ({ method, body: body === undefined ? undefined : JSON.stringify(body) });

function ref_params(ref: PlayerRef, prefix = ''): [string, string][] {
  const key = (name: string) => (prefix ? `${prefix}${name[0]!.toUpperCase()}${name.slice(1)}` : name);
  const pairs: [string, string][] = [];
  if (ref.id != null) pairs.push([key('id'), String(ref.id)]);
  if (ref.fideId != null) pairs.push([key('fideId'), String(ref.fideId)]);
  if (ref.name) pairs.push([key('name'), ref.name]);
  return pairs;
}

export const players_calls = {
  index: (query: string) => api_request<{ players: IndexRow[]; total: number; index: IndexState }>(`/players/index?${query}`),
  duplicates: (query: string) => api_request<{ groups: { key: string; players: IndexRow[] }[]; total: number; index: IndexState }>(`/players/index/duplicates?${query}`),
  status: () => api_request<IndexState>('/players/index/status'),
  rebuild: () => api_request<unknown>('/players/index/rebuild', json('POST')),
  merge_index: (body: { targetId: number; sourceIds: number[]; name?: string }) => api_request<{ gamesUpdated: number; name: string }>('/players/index/merge', json('POST', body)),
  player: (id: string) => api_request<PlayerRecord>(`/players/${encodeURIComponent(id)}`),
  report: (id: string) => api_request<PlayerReport>(`/players/${encodeURIComponent(id)}/report`),
  games: (id: string, offset: number) => api_request<{ games: PlayerGame[]; total: number }>(`/players/${encodeURIComponent(id)}/games?limit=50&offset=${offset}`),
  card: (ref: PlayerRef) => api_request<PlayerCard>(`/players/card?${new URLSearchParams(ref_params(ref))}`),
  fide_history: (fideId: number) => api_request<FideHistory>(`/players/fide-history/${fideId}`),
  search: (q: string, limit: number) => api_request<{ players: SearchPlayer[] }>(`/players/search?${new URLSearchParams({ q, limit: String(limit) })}`),
  add_alias: (id: number, alias: string) => api_request<unknown>(`/players/${id}/aliases`, json('POST', { alias })),
  remove_alias: (aliasId: number) => api_request<unknown>(`/players/aliases/${aliasId}`, json('DELETE')),
  merge_records: (id: number, sourceId: number) => api_request<{ gamesRepointed: number }>(`/players/${id}/merge`, json('POST', { sourceId, rewriteNames: true })),
  followed: () => api_request<{ followed: ({ fideId: number; name?: string } & Partial<SearchPlayer>)[] }>('/players/followed'),
  head_to_head: (a: PlayerRef, b: PlayerRef) =>
    api_request<HeadToHead>(`/players/head-to-head?${new URLSearchParams([...ref_params(a, 'a'), ...ref_params(b, 'b')])}`),
};

export const fide_profile_url = (fideId: number) => `https://ratings.fide.com/profile/${fideId}`;
