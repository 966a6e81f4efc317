// The standings, and for round robins the cross table, of the tournament a game belongs to.
import { api_request } from '../platform/api';

export interface Standing {
  name: string;
  elo: number | null;
  points: number;
  games: number;
  wins: number;
  draws: number;
  losses: number;
  sb: number;
  perf: number | null;
}

// One game between the row's player and the column's, from the row player's side.
export interface CrossResult {
  id: string;
  r: '1' | '½' | '0';
  white: boolean;
}

export interface TournamentTable {
  event: string;
  site: string | null;
  from: string | null;
  to: string | null;
  year: number | null;
  rounds: number;
  games: number;
  avgElo: number | null;
  kind: string;
  players: Standing[];
  cells: CrossResult[][][];
  truncated: boolean;
}

export const tournament = {
  of_game: (game_id: string) => api_request<TournamentTable>(`/games/${encodeURIComponent(game_id)}/tournament`),
};
