import { Alert, Loader, Text, Title } from '@mantine/core';
import { useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { Navigate, useParams } from 'react-router';
import { imports } from '../../endpoints/imports';
import { game_title } from '../../game/game_title';
import { GameViewer } from '../../game_page/game_viewer';
import { parsed_document } from '../../open_pgn/parsed_document';
import { local_active, read_backend_state } from '../../platform/backend_state';
import { environment } from '../../platform/environment';
import { useScreenTitle } from '../use_screen_title';
import { archive_opening, type ArchiveKind } from './archive_rules';
import { archive_pgn, cloud_game_role } from './archive_source';
import '../../game_page/game_page.css';

const TOLVEK_NAME = 'Tolvek Archive';

function ArchiveGame({ kind, gid }: { kind: ArchiveKind; gid: string }) {
  const { t } = useTranslation();
  const role = useQuery({ queryKey: ['archive-role', kind, gid], queryFn: () => (kind === 'cloud' ? cloud_game_role(gid) : null), retry: false });
  const opening = role.isSuccess ? archive_opening(kind, gid, role.data, local_active(read_backend_state(window.localStorage, environment))) : null;
  const document = useQuery({
    queryKey: ['archive-game', kind, gid],
    enabled: opening?.kind === 'read',
    retry: false,
    queryFn: async () => {
      const { games } = await imports.open_pgn(await archive_pgn(kind, gid));
      const game = games[0];
      return game ? parsed_document(game, `${kind}:${gid}`, kind === 'tolvek' ? { databaseName: TOLVEK_NAME } : {}) : null;
    },
  });
  const header = document.data?.header;
  useScreenTitle(header ? game_title(header) : t(kind === 'tolvek' ? 'screens.referenceGame' : 'screens.cloudGame'));

  if (opening?.kind === 'edit') return <Navigate to={opening.to} replace />;
  const missing = document.data === null || document.error;
  if (role.error || missing)
    return (
      <Alert color="red" variant="light" role="alert" m="md">
        {document.data === null ? t('tolvek.notFound') : String((role.error ?? document.error)?.message)}
      </Alert>
    );
  if (!document.data)
    return (
      <main aria-busy="true">
        <Loader size="sm" m="md" />
      </main>
    );
  const game = document.data.header;
  return (
    <main className="game-screen">
      <header className="game-header">
        <Title order={1} size="h3">
          {game_title(game)}
        </Title>
        <Text size="sm" c="dimmed">
          {[game.databaseName, game.event, game.gameDate, game.result].filter(Boolean).join(' · ')}
        </Text>
      </header>
      <GameViewer header={game} nodes={document.data.nodes} picker />
    </main>
  );
}

// A game of the reference database or of the cloud, read-only unless the user may edit it.
export default function ArchiveGameScreen({ kind }: { kind: ArchiveKind }) {
  const { t } = useTranslation();
  const { gid = '' } = useParams();
  if (archive_opening(kind, gid, null, false).kind === 'not_found')
    return (
      <Alert color="red" variant="light" role="alert" m="md">
        {t('tolvek.notFound')}
      </Alert>
    );
  return <ArchiveGame key={`${kind}:${gid}`} kind={kind} gid={gid} />;
}
