// The requests of the explorer: shared keys so a line preview reuses what the list already asked.
import { keepPreviousData, useInfiniteQuery, useQuery, type QueryClient } from '@tanstack/react-query';
import { GAMES_PAGE } from '../endpoints/position_queries';
import { positions, type ExplorerScope, type GamesPage, type PositionFilter } from '../endpoints/positions';
import { scope_key } from './explorer_scope';
import type { GamesSort } from './games_columns';

const STATS_STALE_MS = 60_000;
// A partial answer means the reference store is still catching up.
const PARTIAL_RETRY_MS = 10_000;

const stats_query = (fen: string, scope: ExplorerScope, filter: PositionFilter) => ({
  queryKey: ['position-stats', scope_key(scope), fen, filter],
  queryFn: () => positions.stats(fen, scope, filter),
  staleTime: STATS_STALE_MS,
});

export function usePositionStats(fen: string, scope: ExplorerScope, filter: PositionFilter, enabled: boolean) {
  return useQuery({
    ...stats_query(fen, scope, filter),
    enabled,
    placeholderData: keepPreviousData,
    refetchInterval: (query) => (query.state.data?.partial ? PARTIAL_RETRY_MS : false),
  });
}

export const fetch_stats = (client: QueryClient, scope: ExplorerScope, filter: PositionFilter) => (fen: string) =>
  client.fetchQuery(stats_query(fen, scope, filter));

function next_offset(last: GamesPage, pages: GamesPage[]): number | undefined {
  const loaded = pages.reduce((n, page) => n + page.games.length, 0);
  return last.games.length < GAMES_PAGE || loaded >= last.total ? undefined : loaded;
}

export function usePositionGames(fen: string, scope: ExplorerScope, filter: PositionFilter, sort: GamesSort) {
  return useInfiniteQuery({
    queryKey: ['position-games', scope_key(scope), fen, filter, sort],
    queryFn: ({ pageParam }) => positions.games(fen, scope, filter, { offset: pageParam, ...sort }),
    initialPageParam: 0,
    getNextPageParam: next_offset,
    placeholderData: keepPreviousData,
    refetchInterval: (query) => (query.state.data?.pages.some((page) => page.partial) ? PARTIAL_RETRY_MS : false),
  });
}
