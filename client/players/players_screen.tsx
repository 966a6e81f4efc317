import { Affix, Alert, Button, Container, Group, Paper, Select, Stack, Switch, Tabs, Text, TextInput, Title, Tooltip } from '@mantine/core';
import { useDebouncedValue, useMediaQuery } from '@mantine/hooks';
import { keepPreviousData, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { useSession } from '../session/session_context';
import { MergePlayersDialog } from './merge_players_dialog';
import { PlayerCardDialog } from './player_card_dialog';
import { players_calls, type IndexRow, type PlayerRef } from './players_calls';
import { DEFAULT_SORT, duplicates_query, index_query, next_sort, parse_min_games, PLAYER_FILTERS, range_text, type PlayerFilter, type PlayerSort } from './players_list';
import { PlayersTable } from './players_table';
import { useIndexStatus } from './use_index_status';
import { useStoredSwitch } from './use_stored_switch';
import './players.css';

const INDEX_STALE_MS = 30_000;
// Narrow screens sort from a list instead of the column headings.
const NARROW_SORTS: [PlayerSort, string][] = [
  ['games', 'players.colGames'],
  ['name', 'players.colName'],
  ['elo', 'players.colElo'],
  ['last', 'players.sortLast'],
];

// Every name in the games the user can see, with search, filters, possible duplicates and merging.
export default function PlayersScreen() {
  const { t } = useTranslation();
  const { user } = useSession();
  const admin = user?.isSystemAdmin === true;
  const client = useQueryClient();
  const title = t('screens.players');
  useScreenTitle(title);
  useBreadcrumbs([{ label: title }]);

  const status = useIndexStatus();
  const index = status.data;
  const [text, setText] = useState('');
  const [q] = useDebouncedValue(text, 300);
  const [filter, setFilter] = useState<PlayerFilter>('all');
  const [sort, setSort] = useState(DEFAULT_SORT);
  // Until FIDE's list has been loaded no name has an id, so names without one start shown.
  const [show_no_fide, setShowNoFide] = useStoredSwitch('qmPlayersShowNoFide', true);
  const [show_engines, setShowEngines] = useStoredSwitch('qmPlayersShowEngines', false);
  const [min_text, setMinText] = useState('');
  const min_games = parse_min_games(min_text);
  const request = { q, sort: sort.sort, dir: sort.dir, filter, minGames: min_games, showEngines: show_engines, showNoFide: show_no_fide };
  const [page, setPage] = useState({ key: '', page: 0 });
  const request_key = JSON.stringify(request);
  const current_page = page.key === request_key ? page.page : 0;
  const [tab, setTab] = useState<string | null>('all');
  const [card, setCard] = useState<PlayerRef | null>(null);
  const narrow = useMediaQuery('(max-width: 40em)');
  const [selected, setSelected] = useState<Map<number, IndexRow>>(new Map());
  const [merging, setMerging] = useState<IndexRow[] | null>(null);

  const list = useQuery({
    queryKey: ['players-index', request, current_page],
    queryFn: () => players_calls.index(index_query({ ...request, page: current_page })),
    staleTime: INDEX_STALE_MS,
    placeholderData: keepPreviousData,
    enabled: tab === 'all',
  });
  const duplicates = useQuery({
    queryKey: ['players-duplicates', q, min_games],
    queryFn: () => players_calls.duplicates(duplicates_query(q, min_games)),
    staleTime: INDEX_STALE_MS,
    enabled: tab === 'duplicates',
  });
  const rebuild = useMutation({
    mutationFn: players_calls.rebuild,
    onSettled: () => client.invalidateQueries({ queryKey: ['players-index-status'] }),
  });

  const select = (row: IndexRow, on: boolean) =>
    setSelected((current) => {
      const next = new Map(current);
      if (on) next.set(row.id, row);
      else next.delete(row.id);
      return next;
    });
  const rows = list.data?.players ?? [];
  const total = list.data?.total ?? 0;
  const empty_index = index && index.rows === 0 && !index.running;

  return (
    <Container size="xl" py="lg" component="main">
      <Stack gap="md">
        <Group justify="space-between">
          <Title order={1}>{title}</Title>
          {admin && (
            <Button variant="default" loading={rebuild.isPending} disabled={index?.running} onClick={() => rebuild.mutate()}>
              {index?.running ? t('players.rebuilding') : t('players.rebuild')}
            </Button>
          )}
        </Group>
        {index && index.rows > 0 && (
          <Text size="sm" c="dimmed" data-testid="players-index-info">
            {t('players.indexInfo', { rows: index.rows, games: index.games })}
            {index.updatedAt && ` · ${t('players.updated', { date: new Date(index.updatedAt).toLocaleString() })}`}
          </Text>
        )}
        {index?.error && (
          <Alert color="red" variant="light">
            {index.error}
          </Alert>
        )}
        {rebuild.error && (
          <Alert color="red" variant="light">
            {rebuild.error.message}
          </Alert>
        )}
        {empty_index ? (
          <Text c="dimmed">{admin ? t('players.never') : `${t('players.never')} ${t('players.adminOnly')}`}</Text>
        ) : (
          <Tabs value={tab} onChange={setTab}>
            <Tabs.List>
              <Tabs.Tab value="all">{t('players.tabAll')}</Tabs.Tab>
              <Tabs.Tab value="duplicates">{t('players.tabDuplicates')}</Tabs.Tab>
            </Tabs.List>
            <Group gap="sm" my="sm" wrap="wrap">
              <TextInput type="search" w={260} value={text} onChange={(event) => setText(event.currentTarget.value)} placeholder={t('players.searchPlaceholder')} aria-label={t('players.searchPlaceholder')} />
              {tab === 'all' && (
                <>
                  <Select
                    w={200}
                    aria-label={t('players.filterLabel')}
                    allowDeselect={false}
                    value={filter}
                    onChange={(value) => setFilter((value as PlayerFilter) ?? 'all')}
                    data={PLAYER_FILTERS.map((value) => ({ value, label: t(`players.filter_${value}`) }))}
                  />
                  {narrow && (
                    <Select
                      w={160}
                      aria-label={t('players.sortLabel')}
                      allowDeselect={false}
                      value={sort.sort}
                      onChange={(value) => value && setSort(next_sort(sort, value as PlayerSort))}
                      data={NARROW_SORTS.map(([value, label]) => ({ value, label: t(label) }))}
                    />
                  )}
                  <Switch label={t('players.showNoFide')} checked={show_no_fide} onChange={(event) => setShowNoFide(event.currentTarget.checked)} />
                  <Switch label={t('players.showEngines')} checked={show_engines} onChange={(event) => setShowEngines(event.currentTarget.checked)} />
                </>
              )}
              <TextInput w={110} inputMode="numeric" label={undefined} placeholder={t('players.minGames')} aria-label={t('players.minGames')} value={min_text} onChange={(event) => setMinText(event.currentTarget.value)} />
            </Group>
            <Tabs.Panel value="all">
              {list.error && !list.data ? (
                <Alert color="red">{list.error.message}</Alert>
              ) : (
                <Stack gap="xs">
                  <PlayersTable
                    rows={rows}
                    sort={sort}
                    on_sort={(column) => setSort(next_sort(sort, column))}
                    selected={admin ? new Set(selected.keys()) : undefined}
                    on_select={admin ? (id, on) => select(rows.find((row) => row.id === id)!, on) : undefined}
                    on_card={setCard}
                  />
                  <Group justify="center" gap="sm">
                    <Button size="xs" variant="default" disabled={current_page === 0} onClick={() => setPage({ key: request_key, page: current_page - 1 })}>
                      {t('players.previous')}
                    </Button>
                    <Text size="sm">{range_text(current_page, rows.length, total)}</Text>
                    <Button size="xs" variant="default" disabled={(current_page + 1) * 100 >= total} onClick={() => setPage({ key: request_key, page: current_page + 1 })}>
                      {t('players.next')}
                    </Button>
                  </Group>
                </Stack>
              )}
            </Tabs.Panel>
            <Tabs.Panel value="duplicates">
              <Stack gap="sm">
                <Text size="sm" c="dimmed">
                  {t('players.dupHint')}
                </Text>
                {duplicates.data && duplicates.data.total > duplicates.data.groups.length && (
                  <Text size="sm">{t('players.dupShown', { shown: duplicates.data.groups.length, total: duplicates.data.total })}</Text>
                )}
                {duplicates.data?.groups.length === 0 && <Text c="dimmed">{t('players.dupEmpty')}</Text>}
                {duplicates.data?.groups.map((group) => (
                  <Paper key={group.key} withBorder p="xs">
                    <Group justify="space-between" mb={4}>
                      <Text fw={600}>{`${group.key} · ${t('players.namesCount', { count: group.players.length })}`}</Text>
                      {admin && (
                        <Button size="xs" variant="light" onClick={() => setMerging(group.players)}>
                          {t('players.mergeGroup')}
                        </Button>
                      )}
                    </Group>
                    <PlayersTable rows={group.players} on_card={setCard} />
                  </Paper>
                ))}
              </Stack>
            </Tabs.Panel>
          </Tabs>
        )}
      </Stack>
      {admin && selected.size > 0 && (
        <Affix position={{ bottom: 20, left: '50%' }} style={{ transform: 'translateX(-50%)' }}>
          <Paper withBorder shadow="md" p="xs">
            <Group gap="sm">
              <Text size="sm">{t('players.selected', { count: selected.size })}</Text>
              <Tooltip label={t('players.mergeNeedTwo')} disabled={selected.size >= 2}>
                <Button size="xs" disabled={selected.size < 2} onClick={() => setMerging([...selected.values()])}>
                  {t('players.merge')}
                </Button>
              </Tooltip>
            </Group>
          </Paper>
        </Affix>
      )}
      {merging && (
        <MergePlayersDialog
          rows={merging}
          on_close={() => setMerging(null)}
          on_done={() => {
            setMerging(null);
            setSelected(new Map());
          }}
        />
      )}
      {card && <PlayerCardDialog player={card} on_close={() => setCard(null)} />}
    </Container>
  );
}
