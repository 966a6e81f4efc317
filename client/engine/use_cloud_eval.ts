import { useQuery } from '@tanstack/react-query';
import { fetch_cloud_eval } from './cloud_eval';

const CLOUD_CACHE_MS = 10 * 60_000;

// An outside service: one try per position; a failure shows nothing.
export function useCloudEval(fen: string, enabled: boolean) {
  return useQuery({
    queryKey: ['lichess-cloud-eval', fen],
    queryFn: ({ signal }) => fetch_cloud_eval(fen, window.fetch.bind(window), signal),
    enabled,
    staleTime: CLOUD_CACHE_MS,
    gcTime: CLOUD_CACHE_MS,
    retry: false,
  });
}
