import { Alert, Button, Container, Stack, Text, Title } from '@mantine/core';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useSession } from '../session/session_context';
import { useScreenTitle } from './use_screen_title';

// Until the questionnaire exists, new users pass straight on to the program.
export default function OnboardingScreen() {
  const { t } = useTranslation();
  const { store } = useSession();
  const navigate = useNavigate();
  const [busy, setBusy] = useState(false);
  const [failed, setFailed] = useState(false);
  useScreenTitle(t('screens.onboarding'));

  async function go_on() {
    setBusy(true);
    setFailed(false);
    try {
      await store.mark_onboarded();
      void navigate('/', { replace: true });
    } catch {
      setFailed(true);
    } finally {
      setBusy(false);
    }
  }

  return (
    <Container size="sm" py={64} component="main" className="screen placeholder">
      <Stack align="center" gap="md">
        <Title order={1}>{t('screens.onboarding')}</Title>
        <Text c="dimmed">{t('placeholder.notYet')}</Text>
        {failed && (
          <Alert color="red" role="alert">
            {t('login.connectionError')}
          </Alert>
        )}
        <Button loading={busy} onClick={() => void go_on()}>
          {t('onboarding.skip')}
        </Button>
      </Stack>
    </Container>
  );
}
