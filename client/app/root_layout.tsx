import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { Suspense } from 'react';
import { Outlet } from 'react-router';
import { ExpiredSessionDialog } from '../accounts/expired_session_dialog';
import { SaveNotice } from '../files/save_notice';
import { ResultQueueUser } from '../platform/result_queue_user';
import { PreferencesProvider } from '../preferences/preferences_context';
import { SessionProvider } from '../session/session_context';
import { BreadcrumbsProvider } from './frame/breadcrumbs';
import { UpdateNotice } from '../updates/update_notice';
import { ContextMenuHost } from './frame/context_menu_host';
import { NativeMenuBridge } from './frame/native_menu_bridge';
import { AppThemeProvider } from './theme/app_theme_provider';

// Query cache → session → preferences → theme → frame state → context menus around every screen.
export function RootLayout({ query_client }: { query_client: QueryClient }) {
  return (
    <QueryClientProvider client={query_client}>
      <SessionProvider query_client={query_client}>
        <PreferencesProvider>
          <AppThemeProvider>
            <BreadcrumbsProvider>
              <ContextMenuHost>
                <Suspense fallback={null}>
                  <Outlet />
                </Suspense>
                <ExpiredSessionDialog />
                <SaveNotice />
                <ResultQueueUser />
                <UpdateNotice />
                <NativeMenuBridge />
              </ContextMenuHost>
            </BreadcrumbsProvider>
          </AppThemeProvider>
        </PreferencesProvider>
      </SessionProvider>
    </QueryClientProvider>
  );
}
