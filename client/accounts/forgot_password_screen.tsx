import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { auth } from '../endpoints/auth';
import { ApiError } from '../platform/api_error';
import { PublicPage } from './public_page';
import { TextField } from './text_field';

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
        <p role="status">{t('recover.sent', { login: outcome.sent })}</p>
      ) : (
        <form onSubmit={submit} noValidate>
          <p>{t('recover.forgotText')}</p>
          <TextField label={t('recover.loginLabel')} value={login} onChange={setLogin} autoComplete="username" autoFocus />
          {outcome && (
            <p className="form-error" role="alert">
              {outcome.error}
            </p>
          )}
          <button type="submit" className="primary" disabled={busy || login.trim() === ''}>
            {t('recover.send')}
          </button>
        </form>
      )}
      <p>
        <Link to="/login">{t('recover.backToLogin')}</Link>
      </p>
    </PublicPage>
  );
}
