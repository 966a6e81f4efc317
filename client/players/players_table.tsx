import { Anchor, Badge, Checkbox, Table, Text, Tooltip } from '@mantine/core';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useContextMenu } from '../app/frame/context_menu_host';
import { notify } from '../app/frame/notices';
import { ColumnResizer } from '../games/column_resizer';
import { environment } from '../platform/environment';
import { DataTable, SortButton } from '../ui/data_table';
import { COLS_KEY, read_columns, resize_column, type ColumnId, type ListSort, type PlayerSort } from './players_list';
import { fide_profile_url, type IndexRow, type PlayerRef } from './players_calls';
import { score_text } from './score';

interface Props {
  rows: IndexRow[];
  sort?: ListSort;
  on_sort?: (column: PlayerSort) => void;
  selected?: Set<number>;
  on_select?: (id: number, on: boolean) => void;
  on_card: (player: PlayerRef) => void;
}

const COLUMNS: { id: ColumnId; sort: PlayerSort; label: string }[] = [
  { id: 'name', sort: 'name', label: 'players.colName' },
  { id: 'games', sort: 'games', label: 'players.colGames' },
  { id: 'score', sort: 'score', label: 'players.colWdl' },
  { id: 'elo', sort: 'elo', label: 'players.colElo' },
  { id: 'period', sort: 'last', label: 'players.colPeriod' },
  { id: 'fide', sort: 'fide', label: 'players.colFide' },
];

const year = (date: string | null) => (date ? date.slice(0, 4) : '');

// Names of the index, one row each; a row opens the player's page, or the card when there is none.
export function PlayersTable({ rows, sort, on_sort, selected, on_select, on_card }: Props) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const open_menu = useContextMenu();
  const [widths, setWidths] = useState(() => read_columns(window.localStorage));

  const open = (row: IndexRow) => (row.playerId ? void navigate(`/players/${row.playerId}`) : on_card({ fideId: row.fideId, name: row.name }));
  function size(id: ColumnId, width: number | null) {
    const next = width === null ? (({ [id]: _, ...rest }) => rest)(widths) : resize_column(widths, id, width);
    setWidths(next);
    window.localStorage.setItem(COLS_KEY, JSON.stringify(next));
  }
  function menu(event: React.MouseEvent, row: IndexRow) {
    event.preventDefault();
    const items = [];
    if (row.playerId)
      items.push({
        label: t('players.openProfile'),
        on_click: () => (environment.in_desktop_shell ? void navigate(`/players/${row.playerId}`) : window.open(`/players/${row.playerId}`, '_blank', 'noopener')),
      });
    items.push({ label: t('players.copyName'), on_click: () => void navigator.clipboard.writeText(row.name).then(() => notify('players-copied', { message: t('players.copied') })) });
    if (row.fideId) items.push({ label: t('players.fideProfile'), on_click: () => window.open(fide_profile_url(row.fideId!), '_blank', 'noopener') });
    open_menu(event, row.name, items);
  }

  return (
    <DataTable className="players-table" aria-label={t('players.tableLabel')} style={{ tableLayout: 'fixed' }}>
      <Table.Thead>
        <Table.Tr>
          {on_select && <Table.Th w={36} />}
          {COLUMNS.map((column) => (
            <Table.Th key={column.id} style={{ position: 'relative', inlineSize: column.id === 'name' ? undefined : widths[column.id], minInlineSize: undefined }} w={column.id === 'name' ? undefined : (widths[column.id] ?? undefined)}>
              {sort && on_sort ? (
                <SortButton sorted={sort.sort === column.sort ? sort.dir : null} on_click={() => on_sort(column.sort)}>
                  {t(column.label)}
                </SortButton>
              ) : (
                t(column.label)
              )}
              {column.id !== 'name' && <ColumnResizer label={t('players.resize')} on_width={(width) => size(column.id, width)} on_reset={() => size(column.id, null)} />}
            </Table.Th>
          ))}
        </Table.Tr>
      </Table.Thead>
      <Table.Tbody>
        {rows.map((row) => (
          <Table.Tr key={row.id} style={{ cursor: 'pointer' }} onClick={() => open(row)} onContextMenu={(event) => menu(event, row)} data-selected={selected?.has(row.id) || undefined}>
            {on_select && (
              <Table.Td onClick={(event) => event.stopPropagation()}>
                <Checkbox size="xs" aria-label={t('players.select', { name: row.name })} checked={selected?.has(row.id) ?? false} onChange={(event) => on_select(row.id, event.currentTarget.checked)} />
              </Table.Td>
            )}
            <Table.Td style={{ minInlineSize: 160, overflow: 'hidden', textOverflow: 'ellipsis' }}>
              {row.title && (
                <Badge size="xs" me={4}>
                  {row.title}
                </Badge>
              )}
              <Text span fw={500}>
                {row.name}
              </Text>
              {row.federation && (
                <Text span size="xs" c="dimmed" ms={4}>
                  {row.federation}
                </Text>
              )}
            </Table.Td>
            <Table.Td data-numeric>{row.games}</Table.Td>
            <Table.Td>{`${row.wins} / ${row.draws} / ${row.losses} · ${score_text(row)}`}</Table.Td>
            <Table.Td data-numeric>
              <Tooltip label={t('players.maxEloHeaders', { elo: row.maxElo ?? '—' })}>
                <span>{row.fideElo ?? '—'}</span>
              </Tooltip>
            </Table.Td>
            <Table.Td>{year(row.firstDate) === year(row.lastDate) ? year(row.firstDate) : `${year(row.firstDate)}–${year(row.lastDate)}`}</Table.Td>
            <Table.Td onClick={(event) => event.stopPropagation()}>
              {row.fideId ? (
                <Anchor href={fide_profile_url(row.fideId)} target="_blank" rel="noreferrer" size="sm">
                  {row.fideId}
                </Anchor>
              ) : (
                ''
              )}
            </Table.Td>
          </Table.Tr>
        ))}
      </Table.Tbody>
    </DataTable>
  );
}
