import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useSearchParams } from 'react-router';
import { auth } from '../endpoints/auth';
import { PublicPage } from './public_page';

type Outcome = 'pending' | 'verified' | 'failed';

export default function VerifyEmailScreen() {
  const { t } = useTranslation();
  const [params] = useSearchParams();
  const token = params.get('token');
  const [outcome, setOutcome] = useState<Outcome>(token ? 'pending' : 'failed');
  // A token works once; a second post would report a failure over the success.
  const posted = useRef(false);

  useEffect(() => {
    if (!token || posted.current) return;
    posted.current = true;
    auth.verify_email(token).then(
      () => setOutcome('verified'),
      () => setOutcome('failed'),
    );
  }, [token]);

  return (
    <PublicPage title={t('recover.verifyTitle')}>
      {outcome === 'pending' && <p role="status">{t('recover.verifying')}</p>}
      {outcome === 'verified' && <p role="status">{t('recover.verified')}</p>}
      {outcome === 'failed' && (
        <p className="form-error" role="alert">
          {t('recover.verifyFailed')}
        </p>
      )}
      {outcome !== 'pending' && (
        <p>
          <Link to="/">{t('recover.continue')}</Link>
        </p>
      )}
    </PublicPage>
  );
}
