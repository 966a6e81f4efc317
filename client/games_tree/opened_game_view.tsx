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
export function OpenedGameView({ id }: { id: string }) {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  const header = useQuery({ queryKey: header_key(id), queryFn: () => game_document.header(id) });
  const moves = useQuery({ queryKey: moves_key(id), queryFn: () => game_document.moves(id) });
  const error = header.error ?? moves.error;
  if (error)
    return (
      <p className="form-error" role="alert">
        {failure_text(error)}
      </p>
    );
  if (!header.data || !moves.data) return <p className="hint">{t('common.loading')}</p>;
  return (
    <section className="opened-game" aria-label={game_title(header.data) || t('gamesTree.openedGame')}>
      <p>
        <Link to={`/games/${encodeURIComponent(id)}`}>{t('gamesTree.openGame')}</Link>
      </p>
      <GameViewer header={header.data} nodes={moves.data} picker={false} />
    </section>
  );
}
