import type { TFunction } from 'i18next';
import type { ContextMenuItem } from '../app/frame/context_menu_host';
import { notify } from '../app/frame/notices';
import { game_document } from '../endpoints/game_document';
import { pgn_file_name } from '../files/file_names';
import { save_file } from '../files/save_file';
import { environment } from '../platform/environment';

// The menu of a game row in the players' lists: open it here or in a new tab, copy or export its PGN.
export function game_row_items(t: TFunction, game: { id: string | number; white: string; black: string }, open: (id: string) => void, extra: ContextMenuItem[] = []): ContextMenuItem[] {
  const id = String(game.id);
  const items: ContextMenuItem[] = [{ label: t('players.openGame'), on_click: () => open(id) }];
  if (!environment.in_desktop_shell) items.push({ label: t('players.openNewTab'), on_click: () => window.open(`/games/${encodeURIComponent(id)}`, '_blank', 'noopener') });
  items.push(
    {
      label: t('game.copyPgn'),
      on_click: () =>
        void game_document
          .pgn(id)
          .then((pgn) => navigator.clipboard.writeText(pgn))
          .then(() => notify('players-pgn', { message: t('players.pgnCopied') })),
    },
    {
      label: t('game.downloadPgn'),
      on_click: () => void game_document.pgn(id).then((pgn) => save_file(pgn, pgn_file_name(`${game.white}-${game.black}`, 'game'))),
    },
    ...extra,
  );
  return items;
}
