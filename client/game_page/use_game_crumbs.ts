import { useTranslation } from 'react-i18next';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { collection_path } from '../collections/row_menu';
import type { GameHeader } from '../game/game_types';
import { game_breadcrumb, game_title } from '../game/game_title';

// The trail names the collection, then the game by its opening, event, round and date. It is set as
// soon as the header is known, so the frame is not redrawn in the same frame as the moves.
export function useGameCrumbs(game: GameHeader | undefined) {
  const { t, i18n } = useTranslation();
  const details = game ? game_breadcrumb(game, i18n.language) : [];
  useBreadcrumbs([
    { label: t('nav.sections.collections'), to: '/collections' },
    ...(game?.databaseId ? [{ label: game.databaseShortName || game.databaseName || t('screens.collection'), to: collection_path(game.databaseId) }] : []),
    { label: details.length ? details.join(' · ') : (game && game_title(game)) || t('screens.game') },
  ]);
}
