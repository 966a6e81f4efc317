import { Alert, Button, Group, Loader, Stack } from '@mantine/core';
import { IconExternalLink } from '@tabler/icons-react';
import { useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { game_document } from '../endpoints/game_document';
import { game_title } from '../game/game_title';
import { GameViewer } from '../game_page/game_viewer';
import { header_key, moves_key } from '../game_page/use_game_document';
import { useFailureText } from '../collections/use_collections';

// The name of an opened game's tab: its players once its header is in.
export function OpenedGameLabel({ id }: { id: string }) {
  const { t } = useTranslation();
  const header = useQuery({ queryKey: header_key(id), queryFn: () => game_document.header(id) });
  return <>{(header.data && game_title(header.data)) || t('gamesTree.openedGame')}</>;
}

// A game opened from a list beside the tree, for reading; the game page is a link away.
export function OpenedGameView({ id, start_fen }: { id: string; start_fen?: string }) {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  const header = useQuery({ queryKey: header_key(id), queryFn: () => game_document.header(id) });
  const moves = useQuery({ queryKey: moves_key(id), queryFn: () => game_document.moves(id) });
  const error = header.error ?? moves.error;
  if (error)
    return (
      <Alert color="red" variant="light" role="alert">
        {failure_text(error)}
      </Alert>
    );
  if (!header.data || !moves.data) return <Loader size="sm" aria-label={t('common.loading')} />;
  return (
    <Stack component="section" gap="sm" className="opened-game" aria-label={game_title(header.data) || t('gamesTree.openedGame')}>
      <Group>
        <Button size="xs" variant="light" component={Link} to={`/games/${encodeURIComponent(id)}`} leftSection={<IconExternalLink size={16} />}>
          {t('gamesTree.openGame')}
        </Button>
      </Group>
      <GameViewer header={header.data} nodes={moves.data} picker={false} start_fen={start_fen} />
    </Stack>
  );
}
