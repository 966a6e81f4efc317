import { QueryClient } from '@tanstack/react-query';

export function create_query_client(): QueryClient {
  return new QueryClient({
    defaultOptions: { queries: { staleTime: 30_000, retry: 1 } },
  });
}
