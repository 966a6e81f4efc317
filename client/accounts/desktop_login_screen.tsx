import { Alert, Button, Text } from '@mantine/core';
import { IconAlertTriangle, IconDeviceDesktopCheck } from '@tabler/icons-react';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Navigate, useLocation, useSearchParams } from 'react-router';
import { auth } from '../endpoints/auth';
import { useSession } from '../session/session_context';
import { is_challenge } from './account_rules';
import { FormError } from './form_error';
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
        <Text>{t('desktopLink.badText')}</Text>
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
        <Alert color="teal" variant="light" role="status">
          {t('desktopLink.doneText')}
        </Alert>
      </PublicPage>
    );

  return (
    <PublicPage title={t('desktopLink.title')}>
      <Text>{t('desktopLink.text', { name: user.displayName || user.username, email: user.email ?? '' })}</Text>
      <Alert color="yellow" variant="light" icon={<IconAlertTriangle size={18} />}>
        {t('desktopLink.warning')}
      </Alert>
      {outcome === 'failed' && <FormError text={t('desktopLink.error')} />}
      <Button loading={outcome === 'busy'} leftSection={<IconDeviceDesktopCheck size={18} />} onClick={() => void approve(challenge)} fullWidth>
        {t('desktopLink.approve')}
      </Button>
      <Button variant="subtle" onClick={() => store.logout()} fullWidth>
        {t('desktopLink.otherAccount')}
      </Button>
    </PublicPage>
  );
}
