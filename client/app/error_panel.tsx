import { Component, useEffect, type ErrorInfo, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useRouteError } from 'react-router';
import { report_client_error } from '../page/client_error_report';

function message_of(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function ErrorPanel({ error }: { error: unknown }) {
  const { t } = useTranslation();
  return (
    <main className="error-panel" role="alert">
      <h1>{t('errorBoundary.title')}</h1>
      <p>{t('errorBoundary.body')}</p>
      <pre>{message_of(error)}</pre>
      <button type="button" className="primary" onClick={() => window.location.reload()}>
        {t('errorBoundary.reload')}
      </button>
    </main>
  );
}

// Drawing errors inside the route table arrive here through the router.
export function RouteErrorPanel() {
  const error = useRouteError();
  useEffect(() => {
    console.error(error);
    report_client_error(error, '');
  }, [error]);
  return <ErrorPanel error={error} />;
}

// Anything that escapes the router replaces the whole application.
export class ErrorBoundary extends Component<{ children: ReactNode }, { error: unknown }> {
  override state: { error: unknown } = { error: null };

  static getDerivedStateFromError(error: unknown) {
    return { error };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo) {
    console.error(error);
    report_client_error(error, info.componentStack ?? '');
  }

  override render() {
    return this.state.error !== null ? <ErrorPanel error={this.state.error} /> : this.props.children;
  }
}
