import { Alert, Loader, Text, Title } from '@mantine/core';
import { useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router';
import { useScreenTitle } from '../app/use_screen_title';
import { game_document } from '../endpoints/game_document';
import { game_title } from '../game/game_title';
import { GameViewer } from './game_viewer';
import './game_page.css';

// A game opened through its public link: read-only, no account needed.
export default function SharedGameScreen() {
  const { t } = useTranslation();
  const { token = '' } = useParams();
  const shared = useQuery({ queryKey: ['shared-game', token], queryFn: () => game_document.shared(token), retry: false });
  const game = shared.data?.game;
  useScreenTitle(game ? game_title(game) || t('screens.sharedGame') : t('screens.sharedGame'));

  if (shared.error) {
    return (
      <main className="shared-game">
        <Alert color="red" variant="light" role="alert" m="md">
          {t('share.notFound')}
        </Alert>
      </main>
    );
  }
  if (!game || !shared.data)
    return (
      <main className="shared-game" aria-busy="true">
        <Loader size="sm" m="md" />
      </main>
    );
  return (
    <main className="shared-game game-screen">
      <header className="game-header">
        <Title order={1} size="h3">
          {game_title(game)}
        </Title>
        <Text size="sm" c="dimmed">
          {[game.event, game.gameDate, game.result].filter(Boolean).join(' · ')}
        </Text>
      </header>
      <GameViewer header={game} nodes={shared.data.nodes} picker />
    </main>
  );
}
