import { Anchor, Button, Checkbox, Text } from '@mantine/core';
import { IconUserPlus } from '@tabler/icons-react';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate } from 'react-router';
import { auth } from '../endpoints/auth';
import { ApiError } from '../platform/api_error';
import { useSession } from '../session/session_context';
import { register_error_field, type RegisterField } from './account_rules';
import { FormError } from './form_error';
import { PasswordField } from './password_field';
import { PublicPage } from './public_page';
import { TextField } from './text_field';
import { useSignInErrorText } from './use_error_text';
import { StackForm } from '../ui/stack_form';

type Errors = Partial<Record<RegisterField, string>>;

export default function RegisterScreen() {
  const { t, i18n } = useTranslation();
  const { store } = useSession();
  const navigate = useNavigate();
  const sign_in_error_text = useSignInErrorText();
  const [name, setName] = useState('');
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  // People never see this field; a value means a robot filled the form.
  const [website, setWebsite] = useState('');
  const [accepted, setAccepted] = useState(false);
  const [errors, setErrors] = useState<Errors>({});
  const [busy, setBusy] = useState(false);

  function refusal(error: unknown): Errors {
    if (!(error instanceof ApiError)) return { form: t('login.connectionError') };
    const key = `register.errors.${error.code}`;
    const text = error.code && i18n.exists(key) ? t(key) : sign_in_error_text(error);
    return { [register_error_field(error.code)]: text };
  }

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (!accepted) return setErrors({ form: t('register.errors.accept') });
    setBusy(true);
    setErrors({});
    try {
      await auth.register({ name: name.trim(), email: email.trim(), password, website, lang: i18n.language });
    } catch (error) {
      setErrors(refusal(error));
      setBusy(false);
      return;
    }
    try {
      await store.login(email.trim(), password);
      void navigate('/onboarding', { replace: true });
    } catch (error) {
      setErrors({ form: sign_in_error_text(error) });
      setBusy(false);
    }
  }

  return (
    <PublicPage title={t('register.title')}>
      <StackForm on_submit={submit}>
        <TextField label={t('register.name')} value={name} onChange={setName} autoComplete="name" error={errors.name} autoFocus />
        <TextField label={t('register.email')} value={email} onChange={setEmail} type="email" autoComplete="email" error={errors.email} />
        <div>
          <PasswordField label={t('register.password')} value={password} onChange={setPassword} autoComplete="new-password" error={errors.password} />
          <Text c="dimmed" size="xs" mt={4}>
            {t('register.passwordHint')}
          </Text>
        </div>
        <input
          className="trap"
          name="website"
          tabIndex={-1}
          autoComplete="off"
          aria-hidden="true"
          value={website}
          onChange={(event) => setWebsite(event.target.value)}
        />
        <Checkbox label={t('register.accept')} checked={accepted} onChange={(event) => setAccepted(event.currentTarget.checked)} />
        <FormError text={errors.form} />
        <Button type="submit" loading={busy} leftSection={<IconUserPlus size={18} />} fullWidth>
          {t('register.submit')}
        </Button>
      </StackForm>
      <Text size="sm">
        {t('register.haveAccount')}{' '}
        <Anchor component={Link} to="/login">
          {t('register.signIn')}
        </Anchor>
      </Text>
    </PublicPage>
  );
}
