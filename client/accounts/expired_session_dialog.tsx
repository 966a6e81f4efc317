import { Button, Group, Modal, Text } from '@mantine/core';
import { useEffect, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useSession } from '../session/session_context';
import { FormError } from './form_error';
import { PasswordField } from './password_field';
import { useSignInErrorText } from './use_error_text';
import { StackForm } from '../ui/stack_form';

// Asks for the password again over whatever screen is open, which stays as it was; only an answer closes it.
export function ExpiredSessionDialog() {
  const { t } = useTranslation();
  const { user, expired, store } = useSession();
  const error_text = useSignInErrorText();
  const [password, setPassword] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const open = expired !== null && user !== null;

  useEffect(() => {
    if (open) return;
    setPassword('');
    setError(null);
  }, [open]);

  if (!user) return null;
  const cloud = expired?.reason === 'cloud';
  const name = user.displayName || user.username;

  async function submit(event: FormEvent) {
    event.preventDefault();
    setBusy(true);
    setError(null);
    try {
      await store.renew(password);
    } catch (failure) {
      setError(error_text(failure));
    } finally {
      setBusy(false);
    }
  }

  return (
    <Modal
      opened={open}
      onClose={() => {}}
      title={t(cloud ? 'session.cloudTitle' : 'session.expiredTitle')}
      withCloseButton={false}
      closeOnEscape={false}
      closeOnClickOutside={false}
      centered
    >
      <StackForm on_submit={submit}>
        <Text>{t(cloud ? 'session.cloudText' : 'session.expiredText', { name })}</Text>
        <PasswordField label={t('session.password')} value={password} onChange={setPassword} autoComplete="current-password" />
        <FormError text={error} />
        <Group justify="flex-end" gap="sm">
          <Button type="submit" loading={busy} disabled={password === ''}>
            {t('session.renew')}
          </Button>
          {cloud ? (
            <Button variant="default" onClick={() => store.close_expired()}>
              {t('common.cancel')}
            </Button>
          ) : (
            <Button variant="default" onClick={() => store.logout()}>
              {t('session.logout')}
            </Button>
          )}
        </Group>
      </StackForm>
    </Modal>
  );
}
