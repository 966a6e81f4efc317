import { QueryClientProvider } from '@tanstack/react-query';
import { Suspense, useState } from 'react';
import { Outlet } from 'react-router';
import { create_query_client } from '../platform/query_client';

export function AppFrame() {
  const [query_client] = useState(create_query_client);
  return (
    <QueryClientProvider client={query_client}>
      <Suspense fallback={null}>
        <Outlet />
      </Suspense>
    </QueryClientProvider>
  );
}
