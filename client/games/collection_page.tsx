import { Alert, Button, Group, Loader, Stack, Text, Title } from '@mantine/core';
import { IconChessKnight, IconRestore, IconRoute, IconSchool, IconTrashX } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useContextMenu } from '../app/frame/context_menu_host';
import { notify } from '../app/frame/notices';
import { useScreenTitle } from '../app/use_screen_title';
import '../collections/collections.css';
import { DeleteCollectionDialog } from '../collections/delete_collection_dialog';
import { EditCollectionDialog } from '../collections/edit_collection_dialog';
import { recent_name } from '../collections/recent_collections';
import { ShareDialog } from '../collections/share_dialog';
import { TagsDialog } from '../collections/tags_dialog';
import { TOLVEK_ID } from '../collections/tolvek';
import { useFailureText } from '../collections/use_collections';
import { useRecordRecent } from '../collections/use_recent_collections';
import { games, type GameRow } from '../endpoints/games';
import { forget_tabs } from '../game_page/game_tabs';
import { PgnTools } from '../imports/pgn_tools';
import { NewGameMenu } from './new_game_menu';
import { useImportFlow } from '../imports/use_import_flow';
import { useSession } from '../session/session_context';
import { TournamentDialog } from '../tournament/tournament_dialog';
import { IconButton } from '../ui/icon_button';
import { BulkBar, type BulkAction } from './bulk_bar';
import { BulkDeleteDialog } from './bulk_delete_dialog';
import { CollectionHeader } from './collection_header';
import { DeleteForGoodDialog } from './delete_for_good_dialog';
import { EditTournamentDialog } from './edit_tournament_dialog';
import { GameFilters } from './game_filters';
import { GamePager } from './game_pager';
import { game_menu_items, game_menu_label, GameRowMenu, type GameAction } from './game_row_menu';
import { GameTable } from './game_table';
import { ColumnPicker } from './column_picker';
import { COLUMNS_KEY, parse_enabled_columns, shown_columns, type Column } from './game_columns';
import { list_query, sort_by_column } from './game_view';
import './games.css';
import { HeaderDialog } from './header_dialog';
import { MergeGamesDialog } from './merge_games_dialog';
import { MoveCopyDialog, type Transfer } from './move_copy_dialog';
import { ToolsMenu } from './tools_menu';
import { useCopyToModel } from './use_copy_to_model';
import { most_common_event } from './tournament_rules';
import { useCollectionRecord, useGameList, useGameView, useRefreshCollection } from './use_game_list';
import { useScrollMemory } from './use_scroll_memory';
import { game_status } from '../training/game_status';
import { game_drill_route } from '../training/next_due_route';
import { usePreferences } from '../preferences/preferences_context';
import { TrainingCell } from '../training/training_cell';
import { useSetExcluded, useTrainingMap } from '../training/use_training';
import { TakeTestButton } from '../training/exercise_test_link';
import { training_category_of } from '../training/zones';

// Outcomes of this screen's actions replace one another in the notice area.
const NOTICE = 'collection';

type Open =
  | { dialog: 'edit' | 'delete' | 'share' | 'tags' | 'bulk-delete' | 'tournament' | 'merge' }
  | { dialog: Transfer; ids: string[] }
  | { dialog: 'header' | 'standings' | 'delete-for-good'; game: GameRow };

export function CollectionPage({ id }: { id: string }) {
  const { t, i18n } = useTranslation();
  const navigate = useNavigate();
  const open_menu = useContextMenu();
  const { user } = useSession();
  const failure_text = useFailureText();
  const record = useCollectionRecord(id);
  const collection = record.data;
  const [view, setView] = useGameView(id);
  const [preferences] = usePreferences();
  const stored_order = { sortBy: collection?.sortBy ?? null, sortDir: collection?.sortDir ?? null };
  const query = list_query(view, stored_order, preferences.repMoveDepth);
  const list = useGameList(id, query, collection !== undefined);
  const refresh = useRefreshCollection(id);
  const category = collection && id !== TOLVEK_ID ? training_category_of(collection) : null;
  const training_map = useTrainingMap(id, category !== null);
  const set_excluded = useSetExcluded(id);
  const [selected, setSelected] = useState<string[]>([]);
  const [anchor, setAnchor] = useState<string | null>(null);
  const [open, setOpen] = useState<Open | null>(null);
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
    onError: (error) => notify(NOTICE, { message: failure_text(error), tone: 'error' }),
  });

  const close = () => setOpen(null);
  const done = (message?: string) => {
    setOpen(null);
    setSelected([]);
    setAnchor(null);
    if (message) notify(NOTICE, { message, tone: 'success' });
    void refresh();
  };
  const to_model = useCopyToModel((message, failed) => (failed ? notify(NOTICE, { message, tone: 'error' }) : done(message)));

  useBreadcrumbs([{ label: t('nav.sections.collections'), to: '/collections' }, { label: title }]);

  if (!collection) {
    return (
      <Stack component="main" p="lg" gap="md" className="collection-screen">
        <Title order={1} size="h2">
          {title}
        </Title>
        {record.error ? (
          <Alert color="red" variant="light" role="alert">
            {failure_text(record.error)}
          </Alert>
        ) : (
          <Loader size="sm" aria-label={t('common.loading')} />
        )}
      </Stack>
    );
  }

  const editor = collection.role === 'editor' || collection.role === 'admin';
  const repertoire = collection.isRepertoireWhite || collection.isRepertoireBlack;
  const records = category ? training_map.data : undefined;
  const offers = (row: GameRow) => ({ editor, repertoire, excluded: records && (records[row.id]?.excluded ?? false) });
  const now = new Date();
  const archive = id === TOLVEK_ID;
  const rows = list.data?.games ?? [];
  const columns = shown_columns(enabled, rows);
  const filtered = view.search !== '' || view.eco !== '' || view.result !== '' || view.gameType !== '' || view.minElo !== null || view.tagId !== null || view.fen !== null || view.repId !== null || view.showDeleted !== 'hide';
  const empty = list.data !== undefined && list.data.total === 0 && !filtered;
  const selected_rows = rows.filter((row) => selected.includes(row.id));
  // A selected game on another page is named by its id.
  const merge_candidate = (game_id: string) => {
    const row = rows.find((r) => r.id === game_id);
    return { id: game_id, label: row ? `${row.white ?? '?'} – ${row.black ?? '?'}` : `#${game_id}` };
  };
  const selection_text = t(collection.category ? 'bulk.selectedExercises' : 'bulk.selectedCount', { count: selected.length });
  const game_action = (row: GameRow) => (action: GameAction) => {
    if (action === 'learn') void navigate(`/training/learn/${encodeURIComponent(row.id)}`);
    else if (action === 'train') void navigate(`/training/${encodeURIComponent(row.id)}`);
    else if (action === 'exclude' || action === 'include') set_excluded.mutate({ game_id: row.id, excluded: action === 'exclude' });
    else if (action === 'delete') single.mutate({ game: row, restore: false });
    else if (action === 'header') setOpen({ dialog: 'header', game: row });
    else if (action === 'tournament') setOpen({ dialog: 'standings', game: row });
    else if (action === 'model') to_model.mutate(row.id);
    else setOpen({ dialog: action, ids: [row.id] });
  };
  const bulk_action = (action: BulkAction) => {
    if (action === 'tree') void navigate(`/collections/${id}/tree?ids=${selected.join(',')}`);
    else if (action === 'move' || action === 'copy') setOpen({ dialog: action, ids: selected });
    else setOpen({ dialog: action === 'delete' ? 'bulk-delete' : action });
  };

  return (
    <Stack component="main" p="lg" gap="md" className="collection-screen">
      <CollectionHeader
        collection={collection}
        actions={!archive}
        pgn_tools={
          <>
            <PgnTools collection={collection} selected={selected} editor={editor} flow={flow} />
            {editor && <NewGameMenu collection_id={id} />}
          </>
        }
        admin_tools={<ToolsMenu collection={collection} on_done={done} on_failure={(message) => notify(NOTICE, { message, tone: 'error' })} />}
        on_tree={() => void navigate(`/collections/${id}/tree`)}
        on_dialog={(dialog) => setOpen({ dialog })}
      />
      {collection.category && !empty && (
        <Group gap="xs">
          <TakeTestButton category={collection.category} collection_id={id} />
        </Group>
      )}
      <Group justify="space-between" align="flex-start" gap="xs" wrap="nowrap">
        <GameFilters view={view} onChange={setView} />
        <ColumnPicker enabled={enabled} onChange={choose_columns} />
      </Group>
      {editor && selected.length > 0 && <BulkBar label={selection_text} count={selected.length} on_action={bulk_action} on_clear={() => setSelected([])} />}
      {list.error ? (
        <Alert color="red" variant="light" role="alert">
          {failure_text(list.error)}
        </Alert>
      ) : empty ? (
        <Stack align="center" gap="xs" py="xl" className="empty-collection">
          <IconChessKnight size={40} stroke={1.2} color="var(--mantine-color-dimmed)" />
          <Title order={2} size="h4">
            {t('collection.emptyTitle')}
          </Title>
          {editor && (
            <>
              <Text size="sm" c="dimmed">
                {t('collection.emptyHint')}
              </Text>
              <NewGameMenu collection_id={id} />
            </>
          )}
        </Stack>
      ) : list.data === undefined ? (
        <Loader size="sm" aria-label={t('common.loading')} />
      ) : (
        <>
          <div className="game-list" aria-busy={list.isPlaceholderData}>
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
                    <Group gap={4} justify="flex-end" wrap="nowrap">
                      <Button size="compact-xs" variant="light" leftSection={<IconRestore size={14} />} disabled={single.isPending} onClick={() => single.mutate({ game: row, restore: true })}>
                        {t('collection.restore')}
                      </Button>
                      <IconButton label={t('collection.deleteForGood')} color="red" size="sm" on_click={() => setOpen({ dialog: 'delete-for-good', game: row })}>
                        <IconTrashX size={16} />
                      </IconButton>
                    </Group>
                  )
                ) : (
                  !archive && <GameRowMenu game={row} offers={offers(row)} on_action={game_action(row)} />
                )
              }
              on_context_menu={(event, row) => {
                if (row.deletedAt || archive) return;
                open_menu(event, game_menu_label(t, row), game_menu_items(t, row, offers(row), game_action(row)));
              }}
              training_cell={
                category && records
                  ? (row) =>
                      !row.deletedAt && (
                        <Group gap={4} wrap="nowrap">
                          <TrainingCell status={game_status(records[row.id], now)} to={game_drill_route(category, id, row.id)} />
                          {category === 'repertoire' && (
                            <IconButton label={t('training.showLine')} on_click={() => void navigate(`/training/learn/${encodeURIComponent(row.id)}`)}>
                              <IconRoute size={16} />
                            </IconButton>
                          )}
                          {category === 'models' && (
                            <IconButton label={t('training.studyGame')} on_click={() => void navigate(`/study/${encodeURIComponent(row.id)}`)}>
                              <IconSchool size={16} />
                            </IconButton>
                          )}
                        </Group>
                      )
                  : undefined
              }
            />
          </div>
          <GamePager
            page={list.data.page}
            pages={list.data.pages}
            count={list.data.totalCapped ? t('collection.atLeastGames', { limit: list.data.total.toLocaleString(i18n.language) }) : t('collections.gameCount', { count: list.data.total })}
            on_page={(page) => setView({ ...view, page })}
          />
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
      {open?.dialog === 'standings' && <TournamentDialog game_id={open.game.id} on_close={close} />}
      {open?.dialog === 'delete-for-good' && <DeleteForGoodDialog game={open.game} on_close={close} on_done={() => done()} />}
      {open?.dialog === 'header' && <HeaderDialog game_id={open.game.id} on_close={close} on_done={() => done()} />}
    </Stack>
  );
}
