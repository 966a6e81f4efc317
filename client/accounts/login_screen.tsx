import { Anchor, Button, Divider, Text } from '@mantine/core';
import { IconLogin } from '@tabler/icons-react';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, Navigate, useNavigate, useSearchParams } from 'react-router';
import { cloud_configured, read_backend_state } from '../platform/backend_state';
import { environment } from '../platform/environment';
import { useSession } from '../session/session_context';
import { after_sign_in } from './account_rules';
import { DesktopLinkPanel } from './desktop_link_panel';
import { FormError } from './form_error';
import { PasswordField } from './password_field';
import { PublicPage } from './public_page';
import { TextField } from './text_field';
import { useSignInErrorText } from './use_error_text';
import { StackForm } from '../ui/stack_form';

export default function LoginScreen() {
  const { t } = useTranslation();
  const { user, loading, store } = useSession();
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const error_text = useSignInErrorText();
  const [login, setLogin] = useState('');
  const [password, setPassword] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const next = after_sign_in(params.get('next'));

  if (!loading && user && !busy) return <Navigate to={next} replace />;

  async function submit(event: FormEvent) {
    event.preventDefault();
    setBusy(true);
    setError(null);
    try {
      await store.login(login.trim(), password);
      void navigate(next, { replace: true });
    } catch (failure) {
      setError(error_text(failure));
    } finally {
      setBusy(false);
    }
  }

  return (
    <PublicPage title={t('login.title')}>
      {environment.in_desktop_shell &&
        (cloud_configured(read_backend_state(window.localStorage, environment)) ? (
          <>
            <DesktopLinkPanel on_signed_in={() => void navigate(next, { replace: true })} />
            <Divider label={t('login.or')} labelPosition="center" />
          </>
        ) : (
          // The link goes through the cloud's web pages: without a cloud only this computer's accounts remain.
          <Text c="dimmed" size="sm">
            {t('login.desktopLink.noCloud')}
          </Text>
        ))}
      <StackForm on_submit={submit}>
        <TextField label={t('login.loginLabel')} value={login} onChange={setLogin} autoComplete="username" autoFocus />
        <PasswordField label={t('login.passwordLabel')} value={password} onChange={setPassword} autoComplete="current-password" />
        <FormError text={error} />
        <Button type="submit" loading={busy} leftSection={<IconLogin size={18} />} fullWidth>
          {t('login.submit')}
        </Button>
      </StackForm>
      <Anchor component={Link} to="/forgot-password" size="sm">
        {t('login.forgot')}
      </Anchor>
      <Text size="sm">
        {t('login.noAccount')}{' '}
        <Anchor component={Link} to="/register">
          {t('login.createAccount')}
        </Anchor>
      </Text>
    </PublicPage>
  );
}
