import { Alert, Anchor, Group, Loader, Text } from '@mantine/core';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useSearchParams } from 'react-router';
import { auth } from '../endpoints/auth';
import { FormError } from './form_error';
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
      {outcome === 'pending' && (
        <Group gap="sm" role="status">
          <Loader size="sm" />
          <Text>{t('recover.verifying')}</Text>
        </Group>
      )}
      {outcome === 'verified' && (
        <Alert color="teal" variant="light" role="status">
          {t('recover.verified')}
        </Alert>
      )}
      {outcome === 'failed' && <FormError text={t('recover.verifyFailed')} />}
      {outcome !== 'pending' && (
        <Anchor component={Link} to="/" size="sm">
          {t('recover.continue')}
        </Anchor>
      )}
    </PublicPage>
  );
}
