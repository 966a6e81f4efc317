import { Alert, Anchor, Button, Group, Loader, Table, Text } from '@mantine/core';
import { IconRestore } from '@tabler/icons-react';
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { game_history } from '../endpoints/game_history';
import { DataTable } from '../ui/data_table';
import { Modal } from '../ui/modal';
import { header_key, moves_key } from './use_game_document';
import { version_kind_key, version_moves, version_time } from './version_text';
import { CloseFooter } from '../ui/close_footer';

const history_key = (id: string) => ['game-history', id] as const;

// The versions of a game kept in the user's History; restoring one asks a second time.
export function HistoryDialog({ game_id, on_close }: { game_id: string; on_close: () => void }) {
  const { t, i18n } = useTranslation();
  const client = useQueryClient();
  const [asking, setAsking] = useState<string | null>(null);
  const versions = useQuery({ queryKey: history_key(game_id), queryFn: () => game_history.list(game_id), staleTime: 0 });
  const restore = useMutation({
    mutationFn: (version_id: string) => game_history.restore(game_id, version_id),
    onSuccess: async () => {
      await Promise.all([header_key(game_id), moves_key(game_id), history_key(game_id)].map((queryKey) => client.invalidateQueries({ queryKey })));
      on_close();
    },
  });

  return (
    <Modal title={t('history.title')} on_close={on_close} wide>
      {versions.error ? (
        <Alert color="red" variant="light" role="alert">
          {t('history.loadError')}
        </Alert>
      ) : versions.isPending ? (
        <Group gap="sm">
          <Loader size="sm" />
          <Text c="dimmed">{t('common.loading')}</Text>
        </Group>
      ) : versions.data.length === 0 ? (
        <Text c="dimmed">{t('history.empty')}</Text>
      ) : (
        <DataTable aria-label={t('history.title')}>
          <Table.Thead>
            <Table.Tr>
              <Table.Th>{t('history.when')}</Table.Th>
              <Table.Th>{t('history.kind')}</Table.Th>
              <Table.Th data-numeric>{t('collection.colMoves')}</Table.Th>
              <Table.Th aria-label={t('collection.actions')} />
            </Table.Tr>
          </Table.Thead>
          <Table.Tbody>
            {versions.data.map((version) => (
              <Table.Tr key={version.id}>
                <Table.Td>{version_time(version.stateAt, i18n.language)}</Table.Td>
                <Table.Td>{t(version_kind_key(version.kind))}</Table.Td>
                <Table.Td data-numeric>{version_moves(version.moveCount)}</Table.Td>
                <Table.Td>
                  <Group gap="xs" justify="flex-end" wrap="nowrap">
                    <Anchor component={Link} to={`/games/${encodeURIComponent(version.copyId)}`} size="sm" onClick={on_close}>
                      {t('history.open')}
                    </Anchor>
                    <Button
                      size="xs"
                      variant={asking === version.id ? 'filled' : 'default'}
                      color={asking === version.id ? 'red' : undefined}
                      leftSection={<IconRestore size={16} />}
                      loading={restore.isPending && restore.variables === version.id}
                      onClick={() => (asking === version.id ? restore.mutate(version.id) : setAsking(version.id))}
                    >
                      {t(asking === version.id ? 'history.confirmRestore' : 'history.restore')}
                    </Button>
                  </Group>
                </Table.Td>
              </Table.Tr>
            ))}
          </Table.Tbody>
        </DataTable>
      )}
      {restore.error && (
        <Alert color="red" variant="light" role="alert" mt="sm">
          {restore.error.message}
        </Alert>
      )}
      <CloseFooter on_close={on_close} />
    </Modal>
  );
}
