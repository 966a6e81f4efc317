import { useMutation } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { useScreenTitle } from '../app/use_screen_title';
import '../collections/collections.css';
import { DeleteCollectionDialog } from '../collections/delete_collection_dialog';
import { EditCollectionDialog } from '../collections/edit_collection_dialog';
import { KindBadges } from '../collections/kind_badge';
import { recent_name } from '../collections/recent_collections';
import { ShareDialog } from '../collections/share_dialog';
import { TagChip } from '../collections/tag_chip';
import { TagsDialog } from '../collections/tags_dialog';
import { TOLVEK_ID } from '../collections/tolvek';
import { useFailureText } from '../collections/use_collections';
import { useRecordRecent } from '../collections/use_recent_collections';
import { games, type GameRow } from '../endpoints/games';
import { forget_tabs } from '../game_page/game_tabs';
import { PgnTools } from '../imports/pgn_tools';
import { RebuildIndexButton } from '../collections/rebuild_index_button';
import { useImportFlow } from '../imports/use_import_flow';
import { useSession } from '../session/session_context';
import { BulkDeleteDialog } from './bulk_delete_dialog';
import { EditTournamentDialog } from './edit_tournament_dialog';
import { GameFilters } from './game_filters';
import { GameRowMenu } from './game_row_menu';
import { GameTable } from './game_table';
import { ColumnPicker } from './column_picker';
import { COLUMNS_KEY, parse_enabled_columns, shown_columns, type Column } from './game_columns';
import { list_query, sort_by_column } from './game_view';
import './games.css';
import { HeaderDialog } from './header_dialog';
import { MergeGamesDialog } from './merge_games_dialog';
import { MoveCopyDialog, type Transfer } from './move_copy_dialog';
import { most_common_event } from './tournament_rules';
import { useCollectionRecord, useGameList, useGameView, useRefreshCollection } from './use_game_list';
import { useScrollMemory } from './use_scroll_memory';

type Open =
  | { dialog: 'edit' | 'delete' | 'share' | 'tags' | 'bulk-delete' | 'tournament' | 'merge' }
  | { dialog: Transfer; ids: string[] }
  | { dialog: 'header'; game: GameRow };

export function CollectionPage({ id }: { id: string }) {
  const { t, i18n } = useTranslation();
  const navigate = useNavigate();
  const { user } = useSession();
  const failure_text = useFailureText();
  const record = useCollectionRecord(id);
  const collection = record.data;
  const [view, setView] = useGameView(id);
  const stored_order = { sortBy: collection?.sortBy ?? null, sortDir: collection?.sortDir ?? null };
  const query = list_query(view, stored_order);
  const list = useGameList(id, query, collection !== undefined);
  const refresh = useRefreshCollection(id);
  const [selected, setSelected] = useState<string[]>([]);
  const [anchor, setAnchor] = useState<string | null>(null);
  const [open, setOpen] = useState<Open | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  const [enabled, setEnabled] = useState(() => parse_enabled_columns(window.localStorage.getItem(COLUMNS_KEY)));
  const choose_columns = (columns: Column[]) => {
    setEnabled(columns);
    window.localStorage.setItem(COLUMNS_KEY, JSON.stringify(columns));
  };

  const title = collection ? collection.shortName || collection.name : t('screens.collection');
  useScreenTitle(title);
  useRecordRecent(collection && user ? { id, name: recent_name(collection, user.username) } : null);
  useScrollMemory(id, list.data !== undefined);

  const flow = useImportFlow();
  // A file opened from the operating system arrives with its import to follow.
  const location = useLocation();
  const handed_log = (location.state as { importLogId?: string } | null)?.importLogId;
  const view_log = flow.view;
  useEffect(() => {
    if (handed_log) {
      view_log(handed_log);
      void navigate(location.pathname, { replace: true, state: null });
    }
  }, [handed_log, view_log, navigate, location.pathname]);

  const single = useMutation({
    mutationFn: ({ game, restore }: { game: GameRow; restore: boolean }) => (restore ? games.restore(game.id) : games.remove(game.id)),
    onSuccess: (_answer, { game, restore }) => {
      if (!restore) forget_tabs([game.id]);
      refresh();
    },
    onError: (error) => setNotice(failure_text(error)),
  });

  if (!collection) {
    return (
      <main className="screen collection-screen">
        <h1>{title}</h1>
        {record.error ? (
          <p className="form-error" role="alert">
            {failure_text(record.error)}
          </p>
        ) : (
          <p className="hint">{t('common.loading')}</p>
        )}
      </main>
    );
  }

  const editor = collection.role === 'editor' || collection.role === 'admin';
  const admin = collection.role === 'admin';
  const archive = id === TOLVEK_ID;
  const rows = list.data?.games ?? [];
  const columns = shown_columns(enabled, rows);
  const close = () => setOpen(null);
  const done = (message?: string) => {
    setOpen(null);
    setSelected([]);
    setAnchor(null);
    setNotice(message ?? null);
    void refresh();
  };
  const filtered = view.search !== '' || view.eco !== '' || view.result !== '' || view.gameType !== '' || view.minElo !== null || view.tagId !== null || view.showDeleted !== 'hide';
  const empty = list.data !== undefined && list.data.total === 0 && !filtered;
  const selected_rows = rows.filter((row) => selected.includes(row.id));
  // A selected game on another page is named by its id.
  const merge_candidate = (game_id: string) => {
    const row = rows.find((r) => r.id === game_id);
    return { id: game_id, label: row ? `${row.white ?? '?'} – ${row.black ?? '?'}` : `#${game_id}` };
  };
  const selection_text = t(collection.category ? 'bulk.selectedExercises' : 'bulk.selectedCount', { count: selected.length });

  return (
    <main className="screen collection-screen">
      <div className="screen-head">
        <div>
          <h1>{collection.name}</h1>
          <KindBadges collection={collection} />
          {collection.tags.map((tag) => (
            <TagChip key={tag.id} tag={tag} />
          ))}
        </div>
        {!archive && (
          <div className="collection-actions">
            <PgnTools collection={collection} selected={selected} editor={editor} flow={flow} />
            <button type="button" onClick={() => void navigate(`/collections/${id}/tree`)}>
              {t('gamesTree.collectionTree')}
            </button>
            <button type="button" onClick={() => setOpen({ dialog: 'tags' })}>
              {t('collectionTags.title')}
            </button>
            {admin && (
              <>
                <button type="button" onClick={() => setOpen({ dialog: 'edit' })}>
                  {t('collections.edit')}
                </button>
                <button type="button" onClick={() => setOpen({ dialog: 'share' })}>
                  {t('access.share')}
                </button>
                <button type="button" onClick={() => setOpen({ dialog: 'delete' })}>
                  {t('collection.deleteTitle')}
                </button>
                <RebuildIndexButton id={id} on_done={setNotice} />
              </>
            )}
          </div>
        )}
      </div>
      {collection.description && <p className="collection-description">{collection.description}</p>}
      <div className="list-tools">
        <GameFilters view={view} onChange={setView} />
        <ColumnPicker enabled={enabled} onChange={choose_columns} />
      </div>
      {notice && (
        <p className="notice" role="status">
          {notice}
          <button type="button" className="link-button" aria-label={t('common.close')} onClick={() => setNotice(null)}>
            ✕
          </button>
        </p>
      )}
      {editor && selected.length > 0 && (
        <div className="bulk-bar" role="toolbar" aria-label={selection_text}>
          <strong>{selection_text}</strong>
          <button type="button" onClick={() => setOpen({ dialog: 'move', ids: selected })}>
            {t('bulk.move')}
          </button>
          <button type="button" onClick={() => setOpen({ dialog: 'copy', ids: selected })}>
            {t('bulk.copy')}
          </button>
          <button type="button" onClick={() => void navigate(`/collections/${id}/tree?ids=${selected.join(',')}`)}>
            {t('gamesTree.selectionTree')}
          </button>
          <button type="button" onClick={() => setOpen({ dialog: 'tournament' })}>
            {t('bulk.editTournamentTitle')}
          </button>
          {selected.length === 2 && (
            <button type="button" onClick={() => setOpen({ dialog: 'merge' })}>
              {t('bulk.merge')}
            </button>
          )}
          <button type="button" onClick={() => setOpen({ dialog: 'bulk-delete' })}>
            {t('bulk.delete')}
          </button>
          <button type="button" className="link-button" onClick={() => setSelected([])}>
            {t('bulk.clearSelection')}
          </button>
        </div>
      )}
      {list.error ? (
        <p className="form-error" role="alert">
          {failure_text(list.error)}
        </p>
      ) : empty ? (
        <div className="empty-collection">
          <h2>{t('collection.emptyTitle')}</h2>
          {editor && <p className="hint">{t('collection.emptyHint')}</p>}
        </div>
      ) : list.data === undefined ? (
        <p className="hint">{t('common.loading')}</p>
      ) : (
        <>
          <div className="table-wrap" aria-busy={list.isPlaceholderData}>
            <GameTable
              rows={rows}
              columns={columns}
              sort={{ sortBy: query.sortBy ?? 'gameDate', sortDir: query.sortDir ?? 'desc' }}
              on_sort={(field) => setView(sort_by_column(view, field, { sortBy: query.sortBy ?? '', sortDir: query.sortDir ?? 'desc' }))}
              selectable={editor}
              selected={selected}
              anchor={anchor}
              on_select={(next, clicked) => {
                setSelected(next);
                setAnchor(clicked);
              }}
              actions={(row) =>
                row.deletedAt ? (
                  editor && (
                    <button type="button" disabled={single.isPending} onClick={() => single.mutate({ game: row, restore: true })}>
                      {t('collection.restore')}
                    </button>
                  )
                ) : (
                  !archive && (
                    <GameRowMenu
                      game={row}
                      editor={editor}
                      on_action={(action) => {
                        if (action === 'delete') single.mutate({ game: row, restore: false });
                        else if (action === 'header') setOpen({ dialog: 'header', game: row });
                        else setOpen({ dialog: action, ids: [row.id] });
                      }}
                    />
                  )
                )
              }
            />
          </div>
          <nav className="pager" aria-label={t('collection.pages')}>
            <button type="button" disabled={view.page <= 1} onClick={() => setView({ ...view, page: view.page - 1 })}>
              {t('collection.previous')}
            </button>
            <span>{t('collection.pageOf', { page: list.data.page, pages: Math.max(1, list.data.pages) })}</span>
            <button type="button" disabled={view.page >= list.data.pages} onClick={() => setView({ ...view, page: view.page + 1 })}>
              {t('collection.next')}
            </button>
            <span className="hint">
              {list.data.totalCapped ? t('collection.atLeastGames', { limit: list.data.total.toLocaleString(i18n.language) }) : t('collections.gameCount', { count: list.data.total })}
            </span>
          </nav>
        </>
      )}
      {open?.dialog === 'tags' && <TagsDialog collection={collection} on_close={close} />}
      {open?.dialog === 'edit' && <EditCollectionDialog collection={collection} on_close={close} />}
      {open?.dialog === 'share' && <ShareDialog collection={collection} on_close={close} />}
      {open?.dialog === 'delete' && <DeleteCollectionDialog collection={collection} on_close={close} on_deleted={() => void navigate('/', { replace: true })} />}
      {(open?.dialog === 'move' || open?.dialog === 'copy') && (
        <MoveCopyDialog source={collection} ids={open.ids} mode={open.dialog} on_close={close} on_done={done} />
      )}
      {open?.dialog === 'bulk-delete' && <BulkDeleteDialog collection_id={id} ids={selected} on_close={close} on_done={() => done()} />}
      {open?.dialog === 'tournament' && (
        <EditTournamentDialog collection_id={id} ids={selected} event={most_common_event(selected_rows.map((row) => row.event))} on_close={close} on_done={() => done()} />
      )}
      {open?.dialog === 'merge' && selected[0] !== undefined && selected[1] !== undefined && (
        <MergeGamesDialog pair={[merge_candidate(selected[0]), merge_candidate(selected[1])]} on_close={close} on_done={() => done()} />
      )}
      {flow.dialogs}
      {open?.dialog === 'header' && <HeaderDialog game_id={open.game.id} on_close={close} on_done={() => done()} />}
    </main>
  );
}
