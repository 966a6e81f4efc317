// The search across the caller's collections.
import { api_request } from '../platform/api';
import type { GameRow } from './games';

export interface SearchRow extends GameRow {
  // The name of the collection that holds the game.
  collection: string;
}

export interface SearchAnswer {
  games: SearchRow[];
  total: number;
  capped: boolean;
  // How many collections hold matches.
  collections: number;
}

export const search_games = (query: string) => api_request<SearchAnswer>(`/search/games?${query}`);
