import { useQuery } from '@tanstack/react-query';
import { fetch_lichess } from './lichess_explorer';

const LICHESS_CACHE_MS = 5 * 60_000;

// An outside service: one try per position, and a failure only hides the section.
export function useLichessMoves(fen: string) {
  return useQuery({
    queryKey: ['lichess-explorer', fen],
    queryFn: ({ signal }) => fetch_lichess(fen, window.fetch.bind(window), signal),
    staleTime: LICHESS_CACHE_MS,
    gcTime: LICHESS_CACHE_MS,
    retry: false,
  });
}
