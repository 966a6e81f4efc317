import { useEffect, useRef, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useSession } from '../session/session_context';
import { PasswordField } from './password_field';
import { useSignInErrorText } from './use_error_text';

// Asks for the password again over whatever screen is open, which stays as it was.
export function ExpiredSessionDialog() {
  const { t } = useTranslation();
  const { user, expired, store } = useSession();
  const error_text = useSignInErrorText();
  const dialog = useRef<HTMLDialogElement>(null);
  const [password, setPassword] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const open = expired !== null && user !== null;

  useEffect(() => {
    const element = dialog.current;
    if (!element) return;
    if (open && !element.open) element.showModal();
    if (!open && element.open) element.close();
    if (!open) {
      setPassword('');
      setError(null);
    }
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
    <dialog ref={dialog} className="dialog" aria-labelledby="expired-title" onCancel={(event) => event.preventDefault()}>
      <form onSubmit={submit} noValidate>
        <h2 id="expired-title">{t(cloud ? 'session.cloudTitle' : 'session.expiredTitle')}</h2>
        <p>{t(cloud ? 'session.cloudText' : 'session.expiredText', { name })}</p>
        <PasswordField label={t('session.password')} value={password} onChange={setPassword} autoComplete="current-password" />
        {error && (
          <p className="form-error" role="alert">
            {error}
          </p>
        )}
        <div className="dialog-actions">
          <button type="submit" className="primary" disabled={busy || password === ''}>
            {t('session.renew')}
          </button>
          {cloud ? (
            <button type="button" onClick={() => store.close_expired()}>
              {t('common.cancel')}
            </button>
          ) : (
            <button type="button" onClick={() => store.logout()}>
              {t('session.logout')}
            </button>
          )}
        </div>
      </form>
    </dialog>
  );
}
