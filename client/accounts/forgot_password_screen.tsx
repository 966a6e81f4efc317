import { Alert, Anchor, Button, Text } from '@mantine/core';
import { IconMailForward } from '@tabler/icons-react';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { auth } from '../endpoints/auth';
import { ApiError } from '../platform/api_error';
import { FormError } from './form_error';
import { PublicPage } from './public_page';
import { TextField } from './text_field';
import { StackForm } from '../ui/stack_form';

type Outcome = { sent: string } | { error: string } | null;

export default function ForgotPasswordScreen() {
  const { t, i18n } = useTranslation();
  const [login, setLogin] = useState('');
  const [outcome, setOutcome] = useState<Outcome>(null);
  const [busy, setBusy] = useState(false);

  async function submit(event: FormEvent) {
    event.preventDefault();
    setBusy(true);
    const asked = login.trim();
    try {
      const { mail } = await auth.forgot(asked, i18n.language);
      setOutcome(mail ? { sent: asked } : { error: t('recover.noMail') });
    } catch (error) {
      const limited = error instanceof ApiError && error.code === 'rate_limited';
      setOutcome({ error: t(limited ? 'register.errors.rate_limited' : 'login.connectionError') });
    } finally {
      setBusy(false);
    }
  }

  return (
    <PublicPage title={t('recover.forgotTitle')}>
      {outcome && 'sent' in outcome ? (
        <Alert color="teal" variant="light" role="status">
          {t('recover.sent', { login: outcome.sent })}
        </Alert>
      ) : (
        <StackForm on_submit={submit}>
          <Text size="sm">{t('recover.forgotText')}</Text>
          <TextField label={t('recover.loginLabel')} value={login} onChange={setLogin} autoComplete="username" autoFocus />
          <FormError text={outcome?.error} />
          <Button type="submit" loading={busy} disabled={login.trim() === ''} leftSection={<IconMailForward size={18} />} fullWidth>
            {t('recover.send')}
          </Button>
        </StackForm>
      )}
      <Anchor component={Link} to="/login" size="sm">
        {t('recover.backToLogin')}
      </Anchor>
    </PublicPage>
  );
}
