import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { createBrowserRouter, RouterProvider } from 'react-router';
import { i18n_ready } from '../i18n/i18n';
import { desktop_setup } from '../page/desktop_setup';
import { start_service_worker } from '../page/service_worker';
import { create_query_client } from '../platform/query_client';
import '@mantine/core/styles.css';
import '@mantine/notifications/styles.css';
import './app.css';
import { ErrorBoundary } from './error_panel';
import { app_routes } from './routes';

async function start(): Promise<void> {
  await Promise.all([desktop_setup(), i18n_ready]);
  const router = createBrowserRouter(app_routes(create_query_client()));
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <ErrorBoundary>
        <RouterProvider router={router} />
      </ErrorBoundary>
    </StrictMode>,
  );
  start_service_worker();
}

void start();
