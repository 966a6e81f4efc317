import { Alert, Button, Group, Loader, Table, Text, Title } from '@mantine/core';
import { IconMessage, IconRefresh } from '@tabler/icons-react';
import { useEffect, useRef, useState, type MouseEvent, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import type { ExplorerScope, PositionFilter, PositionGame } from '../endpoints/positions';
import { without, type ColumnWidths } from '../games/column_widths';
import { DataTable } from '../ui/data_table';
import { ColumnHeader } from './column_header';
import { next_games_sort, next_move_text, shows_move_column, visible_columns, type GameColumn, type GamesSort } from './games_columns';
import { usePositionGames } from './use_explorer_queries';

interface Props {
  fen: string;
  scope: ExplorerScope;
  filter: PositionFilter;
  sort: GamesSort;
  on_sort: (sort: GamesSort) => void;
  on_open_game: (gameId: string) => void;
  // Inside an expanded move: no heading of its own.
  nested?: boolean;
}

const NUMERIC: ReadonlySet<GameColumn> = new Set(['whiteElo', 'blackElo']);

// The next page is asked for this close to the end of the list.
const LOAD_MARGIN_PX = 80;

function cell(game: PositionGame, column: GameColumn): ReactNode {
  // Moves read left to right in every language.
  if (column === 'nextSan') return <span dir="ltr">{next_move_text(game)}</span>;
  const value = game[column];
  return value === null ? '' : String(value);
}

// The games at a position, a page at a time as the list scrolls; a click opens one.
export function PositionGames({ fen, scope, filter, sort, on_sort, on_open_game, nested = false }: Props) {
  const { t } = useTranslation();
  const games = usePositionGames(fen, scope, filter, sort);
  const [hidden, setHidden] = useState<ReadonlySet<GameColumn>>(new Set());
  const [widths, setWidths] = useState<ColumnWidths>({});
  const list = useRef<HTMLDivElement>(null);

  // Pages asked at different times may overlap when the games change in between.
  const rows = [...new Map((games.data?.pages.flatMap((page) => page.games) ?? []).map((game) => [game.gameId, game])).values()];
  const total = games.data?.pages[0]?.total ?? 0;
  const columns = visible_columns(hidden, shows_move_column(rows));
  const { hasNextPage, isFetchingNextPage, fetchNextPage } = games;

  function load_more_if_near_end() {
    const box = list.current;
    if (!box || !hasNextPage || isFetchingNextPage) return;
    if (box.scrollHeight - box.scrollTop - box.clientHeight <= LOAD_MARGIN_PX) void fetchNextPage();
  }
  // A first page shorter than the list's height gives nothing to scroll.
  useEffect(load_more_if_near_end, [rows.length, hasNextPage, isFetchingNextPage]);
  // Another position or order starts at the top, not at the end the old list was scrolled to.
  const list_key = JSON.stringify([fen, filter, sort]);
  useEffect(() => {
    if (list.current) list.current.scrollTop = 0;
  }, [list_key]);

  function open(event: MouseEvent, gameId: string) {
    const new_tab = event.ctrlKey || event.metaKey || event.button === 1;
    if (new_tab) window.open(`/games/${encodeURIComponent(gameId)}`, '_blank');
    else on_open_game(gameId);
  }

  return (
    <section className={`ref-games${nested ? ' nested' : ''}`} aria-label={t('ref.gamesHeading')}>
      {!nested && (
        <Group gap="xs" mb={4}>
          <Title order={3} size="h5">
            {t('ref.gamesHeading')}
          </Title>
          {games.data && (
            <Text size="sm" c="dimmed">
              {t('ref.totalGames', { count: total })}
            </Text>
          )}
        </Group>
      )}
      {games.error && !games.data ? (
        <Alert color="red" variant="light" role="alert">
          <Group gap="sm">
            {t('ref.gamesError')}
            <Button size="xs" variant="default" leftSection={<IconRefresh size={16} />} onClick={() => void games.refetch()}>
              {t('ref.retry')}
            </Button>
          </Group>
        </Alert>
      ) : (
        <div ref={list} className="ref-games-list" onScroll={load_more_if_near_end}>
          <DataTable>
            <Table.Thead>
              <Table.Tr>
                {columns.map((column) => (
                  <ColumnHeader
                    key={column}
                    column={column}
                    sort={sort}
                    width={widths[column]}
                    visible={columns}
                    on_sort={() => on_sort(next_games_sort(sort, column))}
                    on_width={(width) => setWidths({ ...widths, [column]: width })}
                    on_hide={() => setHidden(new Set([...hidden, column]))}
                    on_auto_fit={() => setWidths(without(widths, column))}
                    on_show_all={() => setHidden(new Set())}
                    can_show_all={hidden.size > 0}
                  />
                ))}
              </Table.Tr>
            </Table.Thead>
            <Table.Tbody>
              {rows.map((game) => (
                <Table.Tr key={game.gameId} data-clickable onClick={(event) => open(event, game.gameId)} onAuxClick={(event) => event.button === 1 && open(event, game.gameId)}>
                  {columns.map((column) => (
                    <Table.Td key={column} className={`col-${column}`} data-numeric={NUMERIC.has(column) || undefined}>
                      {cell(game, column)}
                      {column === 'white' && game.hasComments && <IconMessage size={14} className="ref-comments" aria-label={t('ref.hasComments')} />}
                    </Table.Td>
                  ))}
                </Table.Tr>
              ))}
            </Table.Tbody>
          </DataTable>
          {(games.isFetching || isFetchingNextPage) && <Loader size="xs" m="xs" aria-label={t('common.loading')} />}
        </div>
      )}
    </section>
  );
}
