import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { Suspense } from 'react';
import { Outlet } from 'react-router';
import { ExpiredSessionDialog } from '../accounts/expired_session_dialog';
import { SaveNotice } from '../files/save_notice';
import { PreferencesProvider } from '../preferences/preferences_context';
import { SessionProvider } from '../session/session_context';

// Query cache → session → preferences around every screen.
export function RootLayout({ query_client }: { query_client: QueryClient }) {
  return (
    <QueryClientProvider client={query_client}>
      <SessionProvider query_client={query_client}>
        <PreferencesProvider>
          <Suspense fallback={null}>
            <Outlet />
          </Suspense>
          <ExpiredSessionDialog />
          <SaveNotice />
        </PreferencesProvider>
      </SessionProvider>
    </QueryClientProvider>
  );
}
