import { Alert, Anchor, Button } from '@mantine/core';
import { IconDeviceFloppy } from '@tabler/icons-react';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useSearchParams } from 'react-router';
import { auth } from '../endpoints/auth';
import { ApiError } from '../platform/api_error';
import { FormError } from './form_error';
import { PasswordField } from './password_field';
import { PublicPage } from './public_page';
import { StackForm } from '../ui/stack_form';

const MIN_PASSWORD = 8;

function refusal_key(error: unknown): string {
  if (error instanceof ApiError && error.code === 'invalid_token') return 'recover.invalidToken';
  if (error instanceof ApiError && error.code === 'weak_password') return 'register.errors.weak_password';
  return 'login.connectionError';
}

export default function ResetPasswordScreen() {
  const { t } = useTranslation();
  const [params] = useSearchParams();
  const token = params.get('token');
  const [password, setPassword] = useState('');
  const [repeat, setRepeat] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [done, setDone] = useState(false);
  const [busy, setBusy] = useState(false);

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (password.length < MIN_PASSWORD) return setError('register.errors.weak_password');
    if (password !== repeat) return setError('recover.mismatch');
    setBusy(true);
    try {
      await auth.reset(token ?? '', password);
      setDone(true);
    } catch (failure) {
      setError(refusal_key(failure));
    } finally {
      setBusy(false);
    }
  }

  if (!token || error === 'recover.invalidToken')
    return (
      <PublicPage title={t('recover.resetTitle')}>
        <FormError text={t('recover.invalidToken')} />
        <Anchor component={Link} to="/forgot-password" size="sm">
          {t('recover.askAgain')}
        </Anchor>
      </PublicPage>
    );

  return (
    <PublicPage title={t('recover.resetTitle')}>
      {done ? (
        <>
          <Alert color="teal" variant="light" role="status">
            {t('recover.resetDone')}
          </Alert>
          <Anchor component={Link} to="/login" size="sm">
            {t('recover.signIn')}
          </Anchor>
        </>
      ) : (
        <StackForm on_submit={submit}>
          <PasswordField label={t('recover.newPassword')} value={password} onChange={setPassword} autoComplete="new-password" />
          <PasswordField label={t('recover.repeatPassword')} value={repeat} onChange={setRepeat} autoComplete="new-password" />
          <FormError text={error && t(error)} />
          <Button type="submit" loading={busy} leftSection={<IconDeviceFloppy size={18} />} fullWidth>
            {t('recover.save')}
          </Button>
        </StackForm>
      )}
    </PublicPage>
  );
}
