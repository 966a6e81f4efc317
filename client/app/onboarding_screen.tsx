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
    <main className="screen placeholder">
      <h1>{t('screens.onboarding')}</h1>
      <p>{t('placeholder.notYet')}</p>
      {failed && (
        <p className="form-error" role="alert">
          {t('login.connectionError')}
        </p>
      )}
      <button type="button" className="primary" disabled={busy} onClick={() => void go_on()}>
        {t('onboarding.skip')}
      </button>
    </main>
  );
}
