import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate } from 'react-router';
import { game_document } from '../endpoints/game_document';
import { games } from '../endpoints/games';
import type { GameHeader } from '../game/game_types';
import { game_breadcrumb } from '../game/game_title';
import { pgn_file_name } from '../files/file_names';
import { save_file } from '../files/save_file';
import type { TreeIndex } from '../game/tree_index';
import { HeaderDialog } from '../games/header_dialog';
import { usePreferences } from '../preferences/preferences_context';
import { useDismissOnOutsideClick } from '../collections/use_dismiss';
import { ConfirmDialog } from './confirm_dialog';
import { HeaderDialogExtras } from './header_dialog_extras';
import { SelfReviewDialog } from './self_review_dialog';
import { ShareDialog } from './share_dialog';
import { useEscape } from './use_escape';
import { header_key, moves_key } from './use_game_document';

interface Props {
  game: GameHeader;
  index: TreeIndex;
  language: string;
  can_edit: boolean;
  position: string;
  orientation: 'white' | 'black';
  on_chart: () => void;
  on_dialog: (open: boolean) => void;
  on_deleted: (id: string) => void;
  notify: (text: string, tone?: 'info' | 'error') => void;
}

type Open = 'header' | 'share' | 'review' | 'delete' | null;

// Players, result, where the game comes from, and the game menu.
export function GameHeaderBar({ game, index, language, can_edit, position, orientation, on_chart, on_dialog, on_deleted, notify }: Props) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const client = useQueryClient();
  const [preferences, set_preferences] = usePreferences();
  const [menu, setMenu] = useState(false);
  const [open, setOpenState] = useState<Open>(null);
  const [info, setInfo] = useState(false);
  // The page's keys rest while the menu or one of its dialogs is open.
  const show_menu = useCallback(
    (shown: boolean) => {
      setMenu(shown);
      on_dialog(shown);
    },
    [on_dialog],
  );
  const close_menu = useCallback(() => show_menu(false), [show_menu]);
  const menu_root = useDismissOnOutsideClick<HTMLDivElement>(menu, close_menu);
  useEscape(menu, close_menu);
  const setOpen = (next: Open) => {
    setOpenState(next);
    setMenu(false);
    on_dialog(next !== null);
  };
  const has_evals = index.main_line.some((node) => node.cbAnnotations?.eval !== undefined);
  const result = game.result === '1/2-1/2' ? '½-½' : game.result;

  async function download() {
    close_menu();
    try {
      const text = await game_document.pgn(game.id);
      await save_file(new Blob([text], { type: 'application/x-chess-pgn' }), pgn_file_name(`${game.white ?? '?'}-${game.black ?? '?'}`, `game-${game.id}`));
    } catch (error) {
      notify((error as Error).message, 'error');
    }
  }

  async function copy_pgn() {
    close_menu();
    try {
      await navigator.clipboard.writeText(await game_document.pgn(game.id));
      notify(t('ctx.copiedPgn'));
    } catch (error) {
      notify((error as Error).message, 'error');
    }
  }

  async function remove() {
    await games.remove(game.id);
    setOpen(null);
    navigate(game.databaseId ? `/collections/${game.databaseId}` : '/');
    on_deleted(game.id);
  }

  return (
    <header className="game-header">
      <div className="game-players">
        <h1>
          <span className="player white">{game.white ?? '?'}</span>
          {game.whiteElo !== null && <span className="elo">{game.whiteElo}</span>}
          <span className="dash">–</span>
          <span className="player black">{game.black ?? '?'}</span>
          {game.blackElo !== null && <span className="elo">{game.blackElo}</span>}
          {result && <span className="game-result">{result}</span>}
        </h1>
        <p className="breadcrumb">
          {game.databaseId && <Link to={`/collections/${game.databaseId}`}>{game.databaseShortName || game.databaseName}</Link>}
          {game_breadcrumb(game, language).map((part, i) => (
            <span key={i}>{part}</span>
          ))}
        </p>
      </div>
      <div className="game-header-actions">
        <button type="button" aria-expanded={info} onClick={() => setInfo(!info)}>
          {t('game.info')}
        </button>
        <div className="menu-anchor" ref={menu_root}>
          <button type="button" aria-haspopup="menu" aria-expanded={menu} onClick={() => show_menu(!menu)}>
            {t('game.menu')}
          </button>
          {menu && (
            <div className="dropdown-menu" role="menu">
              {can_edit && (
                <button type="button" role="menuitem" onClick={() => setOpen('header')}>
                  {t('gameHeader.headerTitle')}
                </button>
              )}
              {game.isMyGames && (
                <button type="button" role="menuitem" onClick={() => setOpen('review')}>
                  {t('selfReview.title')}
                </button>
              )}
              {/* Making or withdrawing a public link needs editor rights, as the server asks. */}
              {can_edit && (
                <button type="button" role="menuitem" onClick={() => setOpen('share')}>
                  {t('share.title')}
                </button>
              )}
              <button type="button" role="menuitem" onClick={() => (close_menu(), on_chart())}>
                {t('game.charts')}
              </button>
              {has_evals && (
                <button type="button" role="menuitem" onClick={() => (close_menu(), set_preferences({ showEvals: !preferences.showEvals }))}>
                  {t(preferences.showEvals ? 'game.hideEvals' : 'game.showEvals')}
                </button>
              )}
              <button type="button" role="menuitem" onClick={() => void download()}>
                {t('game.downloadPgn')}
              </button>
              <button type="button" role="menuitem" onClick={() => void copy_pgn()}>
                {t('game.copyPgn')}
              </button>
              {can_edit && (
                <button type="button" role="menuitem" className="danger" onClick={() => setOpen('delete')}>
                  {t('collection.confirmDeleteGameTitle')}
                </button>
              )}
            </div>
          )}
        </div>
      </div>
      {info && (
        <dl className="game-info">
          {(
            [
              ['gameHeader.event', game.event],
              ['gameHeader.site', game.site],
              ['gameHeader.date', game.gameDate],
              ['gameHeader.round', game.round],
              ['gameHeader.eco', game.eco],
              ['gameHeader.opening', [game.opening, game.variation].filter(Boolean).join(', ')],
              ['gameHeader.annotator', game.annotator],
              ['gameHeader.timeControl', game.timeControl],
              ['game.sourceFile', game.sourceFile],
            ] as const
          )
            .filter(([, value]) => value)
            .map(([label, value]) => (
              <div key={label}>
                <dt>{t(label)}</dt>
                <dd>{value}</dd>
              </div>
            ))}
        </dl>
      )}
      {open === 'header' && (
        <HeaderDialog
          game_id={game.id}
          on_close={() => setOpen(null)}
          on_done={() => {
            setOpen(null);
            void client.invalidateQueries({ queryKey: header_key(game.id) });
          }}
          extra={(form, valid, stored) => (
            <HeaderDialogExtras
              game={stored}
              nodes={index}
              form={form}
              valid={valid}
              notify={notify}
              on_converted={() => {
                setOpen(null);
                void client.invalidateQueries({ queryKey: moves_key(game.id) });
              }}
            />
          )}
        />
      )}
      {open === 'share' && <ShareDialog game={game} position={position} orientation={orientation} on_close={() => setOpen(null)} />}
      {open === 'review' && <SelfReviewDialog game_id={game.id} on_close={() => setOpen(null)} />}
      {open === 'delete' && (
        <ConfirmDialog
          title={t('collection.confirmDeleteGameTitle')}
          body={t('collection.confirmDeleteGameBody')}
          confirm={t('collection.confirmDeleteGameTitle')}
          on_confirm={remove}
          on_close={() => setOpen(null)}
        />
      )}
    </header>
  );
}
