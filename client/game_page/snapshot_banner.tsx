import { Alert, Anchor, Button, Group, Text } from '@mantine/core';
import { IconHistory, IconRestore } from '@tabler/icons-react';
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate } from 'react-router';
import { game_history } from '../endpoints/game_history';
import type { SnapshotInfo } from '../game/game_types';
import { header_key, moves_key } from './use_game_document';
import { version_kind_key, version_time } from './version_text';

const game_path = (id: string) => `/games/${encodeURIComponent(id)}`;

// Says that the game shown is a kept copy, and leads back to the game it was taken from.
export function SnapshotBanner({ snapshot }: { snapshot: SnapshotInfo }) {
  const { t, i18n } = useTranslation();
  const navigate = useNavigate();
  const client = useQueryClient();
  const source = snapshot.sourceGameId;
  const restore = useMutation({
    mutationFn: (source_id: string) => game_history.restore(source_id, snapshot.id),
    onSuccess: async (_, source_id) => {
      await Promise.all([header_key(source_id), moves_key(source_id)].map((queryKey) => client.invalidateQueries({ queryKey })));
      navigate(game_path(source_id));
    },
  });

  return (
    <Alert color="yellow" variant="light" icon={<IconHistory size={18} />} title={t('history.copyBanner')} role="note" mb="xs">
      <Text size="sm">
        {version_time(snapshot.stateAt, i18n.language)} · {t(version_kind_key(snapshot.kind))}
        {source === null && ` · ${t('history.originalGone')}`}
      </Text>
      {source !== null && (
        <Group gap="sm" mt="xs">
          <Anchor component={Link} to={game_path(source)} size="sm">
            {t('history.openOriginal')}
          </Anchor>
          {snapshot.mine && (
            <Button size="xs" variant="default" leftSection={<IconRestore size={16} />} loading={restore.isPending} onClick={() => restore.mutate(source)}>
              {t('history.restoreOriginal')}
            </Button>
          )}
        </Group>
      )}
      {restore.error && (
        <Text size="sm" c="red" role="alert" mt="xs">
          {restore.error.message}
        </Text>
      )}
    </Alert>
  );
}
