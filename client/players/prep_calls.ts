// The preparation calls over the transport.
import { api_request } from '../platform/api';
import type { CoverageRow } from './coverage_rows';
import type { NameEntry } from './name_suggestions';

export interface FormGame {
  id: string | number;
  s: number;
  date: string | null;
  opp: string;
  oppElo: number | null;
}

export interface EcoCount {
  eco: string;
  games: number;
  wins: number;
  draws: number;
  losses: number;
}

export interface StyleRecord {
  games: number;
  decisive?: number | null;
  breadthWhite?: { codes: number } | null;
  breadthBlack?: { codes: number } | null;
  vsStronger?: { score: number; games: number } | null;
  vsWeaker?: { score: number; games: number } | null;
  length?: { avg: number; games: number; shortDraws: number; long: number } | null;
  notes?: string[];
}

export interface PrepSummary {
  form: FormGame[];
  style: StyleRecord | null;
  openings: { white: EcoCount[]; black: EcoCount[] };
  ecoTrend: { since: number; white: { recent: Record<string, number>; before: Record<string, number> }; black: { recent: Record<string, number>; before: Record<string, number> } } | null;
}

export interface MoveOption {
  san: string;
  on: boolean;
  n: number;
}

export interface PrepCoverage {
  myColor: 'white' | 'black';
  hasRepertoire: boolean;
  repertoires: number;
  total: number;
  base: number;
  coverage: number | null;
  truncated: boolean;
  partial: boolean;
  likely: { line: string[]; prob: number; games: number; status: CoverageRow['status'] } | null;
  rows: CoverageRow[];
  firstMoves?: MoveOption[];
  replies?: { move: string; options: MoveOption[] }[];
  neverFaced?: string[];
}

export interface PrepGame {
  id: string | number;
  white: string;
  whiteElo: number | null;
  black: string;
  blackElo: number | null;
  result: string;
  event: string | null;
  gameDate: string | null;
  eco: string | null;
}

export interface PrepGames {
  games: PrepGame[];
  total: number;
  limit: number;
}

export interface MergeNamesAnswer {
  gamesUpdated: number;
  collections: number;
  name: string;
  skippedCollections: number;
  tolvekArchive: boolean;
}

type Pairs = [string, string][];
const query = (pairs: Pairs) => new URLSearchParams(pairs).toString();

export const prep_calls = {
  players: (q: string, limit: number) => api_request<{ players: NameEntry[] }>(`/preparation/players?${query([['q', q], ['limit', String(limit)]])}`),
  summary: (pairs: Pairs) => api_request<PrepSummary>(`/preparation/summary?${query(pairs)}`),
  coverage: (pairs: Pairs) => api_request<PrepCoverage>(`/preparation/coverage?${query(pairs)}`),
  games: (pairs: Pairs) => api_request<PrepGames>(`/preparation/games?${query(pairs)}`),
  merge_names: (names: string[], target: string) =>
    api_request<MergeNamesAnswer>('/players/merge-names', { method: 'POST', body: JSON.stringify({ names, target }) }),
};
