import { Alert, Button, Group, Stack, Text, TextInput } from '@mantine/core';
import { IconCircleCheck, IconCircleX } from '@tabler/icons-react';
import { useEffect, useState, useSyncExternalStore } from 'react';
import { useTranslation } from 'react-i18next';
import { cloud_reachability, set_server_url } from '../platform/api';
import { local_failed, read_backend_state, STORAGE_KEYS } from '../platform/backend_state';
import { environment } from '../platform/environment';
import { health_ok } from '../platform/health';
import { normalise_server_url } from '../platform/server_url';

// The server's name as the data line shows it: the address without its scheme.
const server_name = (address: string | null) => address?.replace(/^https?:\/\//i, '') || null;

type TestResult = 'testing' | 'ok' | 'failed' | null;

function useCloudStatus() {
  return useSyncExternalStore(cloud_reachability.on_change, cloud_reachability.status);
}

// Where the user's data lives: the server outside the desktop; this computer and the cloud inside it.
function DataLines() {
  const { t } = useTranslation();
  const cloud = useCloudStatus();
  const state = read_backend_state(window.localStorage, environment);
  const name = server_name(window.localStorage.getItem(STORAGE_KEYS.server_url)) ?? t('settings.defaultServer');
  if (!environment.in_desktop_shell) return <Text>{t('settings.dataOnServer', { server: name })}</Text>;
  const failed = local_failed(state);
  const online = cloud === 'online';
  return (
    <Stack gap="xs">
      <div>
        <Text fw={500}>{t(failed ? 'settings.localBackendFailedTitle' : 'settings.dataHere')}</Text>
        <Text size="sm" c="dimmed">
          {t(failed ? 'settings.localBackendFailed' : 'settings.dataHereHint')}
        </Text>
      </div>
      <div>
        <Text fw={500}>
          {name} · {t(failed ? 'settings.cloudDegraded' : online ? 'settings.cloudOnline' : 'settings.cloudOffline')}
        </Text>
        <Text size="sm" c="dimmed">
          {t(online ? 'settings.cloudOnlineHint' : 'settings.cloudOfflineHint')}
        </Text>
      </div>
    </Stack>
  );
}

// The server address: saved normalised, tested by its health answer alone.
export function ConnectionPanel() {
  const { t } = useTranslation();
  const storage = window.localStorage;
  const [text, setText] = useState(() => storage.getItem(STORAGE_KEYS.server_url) ?? '');
  const [saved, setSaved] = useState(false);
  const [test, setTest] = useState<TestResult>(null);
  useEffect(() => {
    if (!saved) return;
    const id = window.setTimeout(() => setSaved(false), 2000);
    return () => window.clearTimeout(id);
  }, [saved]);

  const save = () => {
    const before = storage.getItem(STORAGE_KEYS.server_url);
    set_server_url(text);
    if (storage.getItem(STORAGE_KEYS.server_url) === before) return setSaved(true);
    // The session belonged to the old server.
    storage.removeItem(STORAGE_KEYS.token);
    window.location.assign('/login');
  };
  const run_test = async () => {
    setTest('testing');
    // An empty field means the default server; in a browser that is the page's own origin.
    const base = normalise_server_url(text) ?? (environment.default_cloud_url || (environment.in_desktop_shell ? '' : window.location.origin));
    setTest(base !== '' && (await health_ok((input, init) => fetch(input, init), base, 8000)) ? 'ok' : 'failed');
  };

  return (
    <Stack gap="lg">
      <DataLines />
      <Stack gap="xs" maw={520}>
        <TextInput
          label={t('settings.cloudUrl')}
          description={t('settings.cloudUrlHint')}
          placeholder={t('settings.defaultServer')}
          value={text}
          dir="ltr"
          onChange={(event) => {
            setText(event.currentTarget.value);
            setTest(null);
          }}
          onKeyDown={(event) => event.key === 'Enter' && save()}
        />
        <Group gap="xs">
          <Button onClick={save}>{t('settings.saveBtn')}</Button>
          <Button variant="default" loading={test === 'testing'} onClick={() => void run_test()}>
            {t('settings.testBtn')}
          </Button>
        </Group>
        {saved && (
          <Text role="status" c="teal">
            {t('settings.connectionSaved')}
          </Text>
        )}
        {(test === 'ok' || test === 'failed') && (
          <Alert
            role="status"
            color={test === 'ok' ? 'teal' : 'red'}
            icon={test === 'ok' ? <IconCircleCheck size={18} /> : <IconCircleX size={18} />}
          >
            {t(test === 'ok' ? 'settings.testOk' : 'settings.testFailed')}
          </Alert>
        )}
      </Stack>
    </Stack>
  );
}
