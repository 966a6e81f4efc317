import { Checkbox, Table } from '@mantine/core';
import { IconMessage } from '@tabler/icons-react';
import { useEffect, useRef, useState, type MouseEvent, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import type { GameRow } from '../endpoints/games';
import type { Column } from './game_columns';
import { DataTable, SortButton } from '../ui/data_table';
import { ColumnResizer } from './column_resizer';
import { WIDTHS_KEY } from './column_widths';
import { useColumnWidths } from './use_column_widths';
import { page_selection, toggled, with_range } from './selection';
import { useLongPress } from './use_long_press';

// Sort field of each sortable heading.
const SORT_FIELDS: Partial<Record<Column | 'white' | 'black', string>> = {
  white: 'white',
  black: 'black',
  whiteElo: 'whiteElo',
  blackElo: 'blackElo',
  result: 'result',
  event: 'event',
  date: 'gameDate',
  eco: 'eco',
  moves: 'moveCount',
  comments: 'comments',
};

export const COLUMN_HEADINGS: Record<Column | 'white' | 'black', string> = {
  white: 'gameHeader.white',
  black: 'gameHeader.black',
  whiteElo: 'gameHeader.whiteElo',
  blackElo: 'gameHeader.blackElo',
  result: 'gameHeader.result',
  event: 'gameHeader.event',
  date: 'gameHeader.date',
  tags: 'collection.colTags',
  eco: 'gameHeader.eco',
  moves: 'collection.colMoves',
  variants: 'collection.colVariants',
  comments: 'collection.colComments',
};

const NUMERIC: ReadonlySet<Column> = new Set(['whiteElo', 'blackElo', 'moves', 'variants']);

function cell(row: GameRow, column: Column, comments_label: string): ReactNode {
  switch (column) {
    case 'whiteElo':
      return row.whiteElo || '';
    case 'blackElo':
      return row.blackElo || '';
    case 'result':
      return row.result;
    case 'event':
      return [row.event, row.round && `(${row.round})`].filter(Boolean).join(' ');
    case 'date':
      return row.gameDate ?? '';
    case 'tags':
      return row.tags.map((tag) => tag.name).join(', ');
    case 'eco':
      return row.eco ?? '';
    case 'moves':
      return row.moveCount || '';
    case 'variants':
      return row.variantMoveCount || '';
    case 'comments':
      return row.hasComments ? <IconMessage size={16} aria-label={comments_label} /> : '';
  }
}

interface TableProps {
  rows: GameRow[];
  columns: Column[];
  sort: { sortBy: string; sortDir: 'asc' | 'desc' };
  on_sort: (field: string) => void;
  selectable: boolean;
  selected: string[];
  anchor: string | null;
  on_select: (selected: string[], anchor: string | null) => void;
  actions: (row: GameRow) => ReactNode;
  on_context_menu: (event: MouseEvent, row: GameRow) => void;
  // Trainable collections show each game's training status.
  training_cell?: (row: GameRow) => ReactNode;
}

export function GameTable({ rows, columns, sort, on_sort, selectable, selected, anchor, on_select, actions, on_context_menu, training_cell }: TableProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const order = rows.map((row) => row.id);
  const all = page_selection(selected, order);
  // Pressing on a row and dragging over others selects the rows in between.
  const drag = useRef<{ start: string; base: string[] } | null>(null);
  // On touch screens a long press selects and starts selection mode, where taps toggle rows until none is left.
  const [touch_mode, setTouchMode] = useState(false);
  const long_press = useLongPress((id) => {
    setTouchMode(true);
    if (!selected.includes(id)) on_select([...selected, id], id);
  });
  useEffect(() => {
    if (selected.length === 0) setTouchMode(false);
  }, [selected.length]);
  const { widths, resizer } = useColumnWidths(WIDTHS_KEY);
  // The click that ends a sweep belongs to the sweep, not to the row under the pointer.
  const swept = useRef(false);
  useEffect(() => {
    const release = () => (drag.current = null);
    window.addEventListener('mouseup', release);
    return () => window.removeEventListener('mouseup', release);
  }, []);

  function press(event: MouseEvent, row: GameRow) {
    if (!selectable || event.button !== 0 || (event.target as HTMLElement).closest('button, input, a, [role="menu"]')) return;
    // Shift and Ctrl clicks select rows, not the text in them.
    if (event.shiftKey || event.ctrlKey || event.metaKey) event.preventDefault();
    swept.current = false;
    if (!event.shiftKey) drag.current = { start: row.id, base: event.ctrlKey || event.metaKey ? selected : [] };
  }

  function sweep(event: MouseEvent, row: GameRow) {
    const current = drag.current;
    if (!current || row.id === current.start) return;
    event.preventDefault();
    swept.current = true;
    on_select(with_range(current.base, order, current.start, row.id), row.id);
  }

  function click(event: MouseEvent, row: GameRow) {
    if (long_press.consume_fired() || (event.target as HTMLElement).closest('button, input, a, [role="menu"]') || swept.current) return;
    if (selectable && (touch_mode || event.ctrlKey || event.metaKey)) on_select(toggled(selected, row.id), row.id);
    else if (selectable && event.shiftKey) on_select(with_range(selected, order, anchor, row.id), row.id);
    else void navigate(`/games/${encodeURIComponent(row.id)}`);
  }

  const heading = (column: Column | 'white' | 'black') => {
    const field = SORT_FIELDS[column];
    const label = t(COLUMN_HEADINGS[column]);
    const sorted = field !== undefined && sort.sortBy === field;
    return (
      <Table.Th
        key={column}
        aria-sort={sorted ? (sort.sortDir === 'asc' ? 'ascending' : 'descending') : undefined}
        style={widths[column] ? { width: widths[column] } : undefined}
        data-numeric={NUMERIC.has(column as Column) || undefined}
      >
        {field ? (
          <SortButton sorted={sorted ? sort.sortDir : null} on_click={() => on_sort(field)}>
            {label}
          </SortButton>
        ) : (
          label
        )}
        <ColumnResizer
          label={t('collection.resizeColumn', { column: label })}
          {...resizer(column)}
        />
      </Table.Th>
    );
  };

  return (
    <DataTable className="game-table" stickyHeaderOffset="calc(var(--app-shell-header-offset, 0px))">
      <Table.Thead>
        <Table.Tr>
          {selectable && (
            <Table.Th w={36}>
              <Checkbox
                size="xs"
                radius="sm"
                aria-label={t('bulk.selectPage')}
                checked={all === 'all'}
                indeterminate={all === 'some'}
                onChange={() => on_select(all === 'all' ? selected.filter((id) => !order.includes(id)) : [...new Set([...selected, ...order])], null)}
              />
            </Table.Th>
          )}
          {training_cell && <Table.Th w={120}>{t('training.column')}</Table.Th>}
          {heading('white')}
          {heading('black')}
          {columns.map(heading)}
          <Table.Th aria-label={t('collection.actions')} w={44} />
        </Table.Tr>
      </Table.Thead>
      <Table.Tbody>
        {rows.map((row) => (
          <Table.Tr
            key={row.id}
            data-clickable
            data-selected={selected.includes(row.id) || undefined}
            data-deleted={row.deletedAt ? true : undefined}
            onClick={(event) => click(event, row)}
            onMouseDown={(event) => press(event, row)}
            {...(selectable ? long_press.handlers(row.id) : {})}
            onMouseEnter={(event) => sweep(event, row)}
            onContextMenu={(event) => on_context_menu(event, row)}
          >
            {selectable && (
              <Table.Td>
                <Checkbox
                  size="xs"
                  radius="sm"
                  aria-label={t('bulk.selectGame', { white: row.white, black: row.black })}
                  checked={selected.includes(row.id)}
                  onChange={() => on_select(toggled(selected, row.id), row.id)}
                />
              </Table.Td>
            )}
            {training_cell && <Table.Td>{training_cell(row)}</Table.Td>}
            <Table.Td>{row.white}</Table.Td>
            <Table.Td>{row.black}</Table.Td>
            {columns.map((column) => (
              <Table.Td key={column} data-numeric={NUMERIC.has(column) || undefined}>
                {cell(row, column, t('collection.colComments'))}
              </Table.Td>
            ))}
            <Table.Td className="row-actions">{actions(row)}</Table.Td>
          </Table.Tr>
        ))}
      </Table.Tbody>
    </DataTable>
  );
}
