import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Navigate, useLocation, useSearchParams } from 'react-router';
import { auth } from '../endpoints/auth';
import { useSession } from '../session/session_context';
import { is_challenge } from './account_rules';
import { PublicPage } from './public_page';

type Outcome = 'asking' | 'busy' | 'done' | 'failed';

// The web side of a desktop sign-in: the signed-in user approves the request of their computer.
export default function DesktopLoginScreen() {
  const { t } = useTranslation();
  const { user, loading, store } = useSession();
  const location = useLocation();
  const [params] = useSearchParams();
  const challenge = params.get('s');
  const [outcome, setOutcome] = useState<Outcome>('asking');

  if (!is_challenge(challenge))
    return (
      <PublicPage title={t('desktopLink.badTitle')}>
        <p>{t('desktopLink.badText')}</p>
      </PublicPage>
    );
  if (loading) return null;
  if (!user) return <Navigate to={`/login?next=${encodeURIComponent(location.pathname + location.search)}`} replace />;

  async function approve(state: string) {
    setOutcome('busy');
    try {
      await auth.approve_desktop_link(state);
      setOutcome('done');
    } catch {
      setOutcome('failed');
    }
  }

  if (outcome === 'done')
    return (
      <PublicPage title={t('desktopLink.doneTitle')}>
        <p role="status">{t('desktopLink.doneText')}</p>
      </PublicPage>
    );

  return (
    <PublicPage title={t('desktopLink.title')}>
      <p>{t('desktopLink.text', { name: user.displayName || user.username, email: user.email ?? '' })}</p>
      <p className="warning">{t('desktopLink.warning')}</p>
      {outcome === 'failed' && (
        <p className="form-error" role="alert">
          {t('desktopLink.error')}
        </p>
      )}
      <button type="button" className="primary" disabled={outcome === 'busy'} onClick={() => void approve(challenge)}>
        {t('desktopLink.approve')}
      </button>
      <button type="button" className="link-button" onClick={() => store.logout()}>
        {t('desktopLink.otherAccount')}
      </button>
    </PublicPage>
  );
}
