import { Alert, Button, Table, Text } from '@mantine/core';
import { IconFileText } from '@tabler/icons-react';
import { useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { imports } from '../endpoints/imports';
import { Modal } from '../ui/modal';
import { CloseFooter } from '../ui/close_footer';

const STATUS_COLOUR: Record<string, string> = { running: 'blue', ok: 'teal' };

// Every file imported into the collection, refreshed every two seconds; each row opens its log.
export function ImportHistoryDialog({ collection_id, on_view, on_close }: { collection_id: string; on_view: (id: string) => void; on_close: () => void }) {
  const { t, i18n } = useTranslation();
  const rows = useQuery({ queryKey: ['import-history', collection_id], queryFn: () => imports.history(collection_id), refetchInterval: 2000 });
  const status = (row: { status: string; errorMessage: string | null }) =>
    row.status === 'running' ? t('import.statusRunning') : row.status === 'ok' ? t('import.statusOk') : `${t('import.statusError')}${row.errorMessage ? `: ${row.errorMessage}` : ''}`;
  return (
    <Modal title={t('import.historyTitle')} on_close={on_close} wide>
      {rows.data && rows.data.length === 0 && <Text c="dimmed">{t('import.historyEmpty')}</Text>}
      {rows.data && rows.data.length > 0 && (
        <Table.ScrollContainer minWidth={720} mah="60vh">
          <Table stickyHeader highlightOnHover verticalSpacing={6} fz="sm">
            <Table.Thead>
              <Table.Tr>
                <Table.Th>{t('import.date')}</Table.Th>
                <Table.Th>{t('import.file')}</Table.Th>
                <Table.Th ta="end">{t('import.size')}</Table.Th>
                <Table.Th>{t('import.user')}</Table.Th>
                <Table.Th>{t('import.status')}</Table.Th>
                <Table.Th ta="end">{t('import.new')}</Table.Th>
                <Table.Th ta="end">{t('import.duplicates')}</Table.Th>
                <Table.Th ta="end">{t('import.errors')}</Table.Th>
                <Table.Th />
              </Table.Tr>
            </Table.Thead>
            <Table.Tbody>
              {rows.data.map((row) => (
                <Table.Tr key={row.id}>
                  <Table.Td>{new Date(row.startedAt).toLocaleString(i18n.language)}</Table.Td>
                  <Table.Td>{row.fileName}</Table.Td>
                  <Table.Td ta="end">{(row.fileSize / 1024).toFixed(1)} KB</Table.Td>
                  <Table.Td>{row.username}</Table.Td>
                  <Table.Td>
                    <Text size="sm" c={STATUS_COLOUR[row.status] ?? 'red'}>
                      {status(row)}
                    </Text>
                  </Table.Td>
                  <Table.Td ta="end">{row.imported}</Table.Td>
                  <Table.Td ta="end">{row.duplicates}</Table.Td>
                  <Table.Td ta="end">{row.errors}</Table.Td>
                  <Table.Td>
                    <Button variant="subtle" size="compact-sm" leftSection={<IconFileText size={16} />} onClick={() => on_view(row.id)}>
                      {t('import.viewLog')}
                    </Button>
                  </Table.Td>
                </Table.Tr>
              ))}
            </Table.Tbody>
          </Table>
        </Table.ScrollContainer>
      )}
      {rows.error && (
        <Alert color="red" variant="light" role="alert">
          {rows.error.message}
        </Alert>
      )}
      <CloseFooter on_close={on_close} />
    </Modal>
  );
}
