import { useQuery, useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { players_calls } from './players_calls';

const POLL_MS = 2000;
export const INDEX_QUERIES = ['players-index', 'players-duplicates'];

// The index state, asked again every two seconds while a rebuild runs; when it ends both lists reload.
export function useIndexStatus() {
  const client = useQueryClient();
  const status = useQuery({
    queryKey: ['players-index-status'],
    queryFn: players_calls.status,
    staleTime: 30_000,
    refetchInterval: (query) => (query.state.data?.running ? POLL_MS : false),
  });
  const was_running = useRef(false);
  const running = status.data?.running === true;
  useEffect(() => {
    if (was_running.current && !running) for (const key of INDEX_QUERIES) void client.invalidateQueries({ queryKey: [key] });
    was_running.current = running;
  }, [running, client]);
  return status;
}
