import { Alert, Button, Group, Text } from '@mantine/core';
import { IconCloud, IconRefresh } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { useSessionStore } from '../session/session_context';
import { explorer_failure } from './explorer_error';

const MESSAGE_KEY = { cloud_session: 'ref.cloudSessionMsg', network: 'ref.networkMsg', other: 'ref.errorMsg' } as const;

export function ExplorerFailureView({ error, on_retry }: { error: unknown; on_retry: () => void }) {
  const { t } = useTranslation();
  const session = useSessionStore();
  const failure = explorer_failure(error);
  return (
    <Alert color={failure === 'cloud_session' ? 'blue' : 'red'} variant="light" role="alert" className="ref-failure">
      <Text size="sm" mb="xs">
        {t(MESSAGE_KEY[failure])}
      </Text>
      <Group gap="xs">
        {failure === 'cloud_session' && (
          <Button size="xs" leftSection={<IconCloud size={16} />} onClick={() => session.session_expired('cloud')}>
            {t('ref.reconnect')}
          </Button>
        )}
        <Button size="xs" variant="default" leftSection={<IconRefresh size={16} />} onClick={on_retry}>
          {t('ref.retry')}
        </Button>
      </Group>
    </Alert>
  );
}
