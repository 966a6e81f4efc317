import { Alert, Button, Code, Group, Stack, Table, Text } from '@mantine/core';
import { IconFolderOpen, IconRefresh } from '@tabler/icons-react';
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { notify } from '../app/frame/notices';
import { local_failed, read_backend_state, STORAGE_KEYS } from '../platform/backend_state';
import { shell } from '../platform/desktop_shell';
import { environment } from '../platform/environment';
import { start_local_backend } from '../platform/local_backend';

interface BackendStatus {
  phase?: string;
  error?: string;
}

interface DataPaths {
  folder: string;
  database: string;
  log: string;
}

const bridge = () => shell()!;

// The desktop's own data: where it lies, how the local server is doing, a second start after a failure.
export function ComputerPanel() {
  const { t } = useTranslation();
  const storage = window.localStorage;
  const failed = local_failed(read_backend_state(storage, environment));
  const status = useQuery({ queryKey: ['shell', 'local_backend_status'], queryFn: async () => (await bridge().invoke('local_backend_status')) as BackendStatus, staleTime: 0 });
  // Older shells lack the command: the folder lines are left out.
  const paths = useQuery({ queryKey: ['shell', 'local_data_paths'], queryFn: async () => (await bridge().invoke('local_data_paths')) as DataPaths, retry: false });
  const [retrying, setRetrying] = useState(false);

  const retry = async () => {
    setRetrying(true);
    const base = await start_local_backend({ storage, shell: bridge() });
    setRetrying(false);
    // Requests follow the new base only from a fresh start of the page.
    if (base) window.location.assign('/');
    else void status.refetch();
  };
  const open_folder = () => bridge().invoke('open_data_folder').catch((error: unknown) => notify('data-folder', { message: String((error as Error).message ?? error), tone: 'error' }));

  const rows: [string, string | undefined][] = [
    ['settings.computer.phase', status.data?.phase],
    ['settings.computer.address', storage.getItem(STORAGE_KEYS.local_api_base) ?? undefined],
    ['settings.computer.folder', paths.data?.folder],
    ['settings.computer.database', paths.data?.database],
    ['settings.computer.logs', paths.data?.log],
  ];
  return (
    <Stack gap="lg">
      <Text c="dimmed" size="sm">
        {t('settings.hints.computer')}
      </Text>
      <Table variant="vertical" withTableBorder maw={720}>
        <Table.Tbody>
          {rows
            .filter(([, value]) => value)
            .map(([label, value]) => (
              <Table.Tr key={label}>
                <Table.Th w={200}>{t(label)}</Table.Th>
                <Table.Td>
                  <Code dir="ltr">{value}</Code>
                </Table.Td>
              </Table.Tr>
            ))}
        </Table.Tbody>
      </Table>
      {(failed || status.data?.error) && (
        <Alert color="red" title={t('settings.localBackendFailedTitle')} maw={720}>
          <Stack gap="xs" align="start">
            <Text size="sm">{t('settings.localBackendFailed')}</Text>
            {status.data?.error && (
              <Text size="sm">
                {t('settings.computer.lastError')}: <Code dir="ltr">{status.data.error}</Code>
              </Text>
            )}
            <Button size="xs" leftSection={<IconRefresh size={14} />} loading={retrying} onClick={() => void retry()}>
              {t('settings.computer.retry')}
            </Button>
          </Stack>
        </Alert>
      )}
      {paths.data && (
        <Group>
          <Button variant="default" leftSection={<IconFolderOpen size={16} />} onClick={() => void open_folder()}>
            {t('settings.computer.openFolder')}
          </Button>
        </Group>
      )}
    </Stack>
  );
}
