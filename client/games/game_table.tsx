import { useEffect, useRef, useState, type MouseEvent, type PointerEvent as ReactPointerEvent, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import type { GameRow } from '../endpoints/games';
import type { Column } from './game_columns';
import { dragged_width, parse_widths, without, WIDTHS_KEY, type ColumnWidths } from './column_widths';
import { page_selection, toggled, with_range } from './selection';
import { useLongPress } from './use_long_press';
import { follow_pointer } from '../page/follow_pointer';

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

function cell(row: GameRow, column: Column): ReactNode {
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
      return row.hasComments ? '✎' : '';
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
}

export function GameTable({ rows, columns, sort, on_sort, selectable, selected, anchor, on_select, actions }: TableProps) {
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
  const [widths, setWidths] = useState(() => parse_widths(window.localStorage.getItem(WIDTHS_KEY)));
  const store_widths = (next: ColumnWidths) => {
    setWidths(next);
    window.localStorage.setItem(WIDTHS_KEY, JSON.stringify(next));
  };
  function resize(event: ReactPointerEvent, column: string) {
    event.preventDefault();
    event.stopPropagation();
    const start_x = event.clientX;
    const start = (event.currentTarget.parentElement as HTMLElement).getBoundingClientRect().width;
    let latest = widths;
    follow_pointer(
      (e) => {
        latest = { ...widths, [column]: dragged_width(start, (e.clientX - start_x) * (document.dir === 'rtl' ? -1 : 1)) };
        setWidths(latest);
      },
      () => store_widths(latest),
    );
  }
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
      <th key={column} aria-sort={sorted ? (sort.sortDir === 'asc' ? 'ascending' : 'descending') : undefined} style={widths[column] ? { width: widths[column] } : undefined}>
        {field ? (
          <button type="button" className="link-button" onClick={() => on_sort(field)}>
            {label}
            {sorted && (sort.sortDir === 'asc' ? ' ▲' : ' ▼')}
          </button>
        ) : (
          label
        )}
        <span
          className="column-resizer"
          role="separator"
          aria-orientation="vertical"
          aria-label={t('collection.resizeColumn', { column: label })}
          onPointerDown={(event) => resize(event, column)}
          onDoubleClick={() => store_widths(without(widths, column))}
        />
      </th>
    );
  };

  return (
    <table className="game-table">
      <thead>
        <tr>
          {selectable && (
            <th>
              <input
                type="checkbox"
                aria-label={t('bulk.selectPage')}
                checked={all === 'all'}
                ref={(box) => {
                  if (box) box.indeterminate = all === 'some';
                }}
                onChange={() => on_select(all === 'all' ? selected.filter((id) => !order.includes(id)) : [...new Set([...selected, ...order])], null)}
              />
            </th>
          )}
          {heading('white')}
          {heading('black')}
          {columns.map(heading)}
          <th aria-label={t('collection.actions')} />
        </tr>
      </thead>
      <tbody>
        {rows.map((row) => (
          <tr key={row.id} className={[row.deletedAt ? 'deleted' : '', selected.includes(row.id) ? 'selected' : ''].join(' ')} onClick={(event) => click(event, row)}
            onMouseDown={(event) => press(event, row)}
            {...(selectable ? long_press.handlers(row.id) : {})}
            onMouseEnter={(event) => sweep(event, row)}
          >
            {selectable && (
              <td>
                <input
                  type="checkbox"
                  aria-label={t('bulk.selectGame', { white: row.white, black: row.black })}
                  checked={selected.includes(row.id)}
                  onChange={() => on_select(toggled(selected, row.id), row.id)}
                />
              </td>
            )}
            <td>{row.white}</td>
            <td>{row.black}</td>
            {columns.map((column) => (
              <td key={column}>{cell(row, column)}</td>
            ))}
            <td className="row-actions">{actions(row)}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
