import { useState, type PointerEvent as ReactPointerEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { ContextMenu, MenuItem } from '../game_page/context_menu';
import { dragged_width, MIN_WIDTH } from '../games/column_widths';
import { can_hide, type GameColumn, type GamesSort } from './games_columns';
import { follow_pointer } from '../page/follow_pointer';

interface Props {
  column: GameColumn;
  sort: GamesSort;
  width: number | undefined;
  visible: readonly GameColumn[];
  on_sort: () => void;
  on_width: (width: number) => void;
  on_hide: () => void;
  on_auto_fit: () => void;
  on_show_all: () => void;
  can_show_all: boolean;
}

// A column's title: a click sorts it, its edge is dragged to size it, its menu does the rest.
export function ColumnHeader({ column, sort, width, visible, on_sort, on_width, on_hide, on_auto_fit, on_show_all, can_show_all }: Props) {
  const { t } = useTranslation();
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);
  const sorted = sort.sort === column;
  const close = () => setMenu(null);
  const then_close = (action: () => void) => () => {
    action();
    close();
  };

  function resize(event: ReactPointerEvent<HTMLSpanElement>) {
    if (event.button !== 0) return;
    event.preventDefault();
    event.stopPropagation();
    const start_x = event.clientX;
    const start_width = event.currentTarget.parentElement?.getBoundingClientRect().width ?? MIN_WIDTH;
    follow_pointer((e) => on_width(dragged_width(start_width, (e.clientX - start_x) * (document.dir === 'rtl' ? -1 : 1))));
  }

  return (
    <th
      style={width === undefined ? undefined : { width, minWidth: width, maxWidth: width }}
      aria-sort={sorted ? (sort.dir === 'asc' ? 'ascending' : 'descending') : undefined}
      onContextMenu={(event) => {
        event.preventDefault();
        setMenu({ x: event.clientX, y: event.clientY });
      }}
    >
      <button type="button" className="link-button" onClick={on_sort}>
        {t(`ref.column.${column}`)}
        {sorted && (sort.dir === 'desc' ? ' ▾' : ' ▴')}
      </button>
      <button
        type="button"
        className="link-button ref-column-menu"
        aria-label={t('ref.columnMenu', { column: t(`ref.column.${column}`) })}
        onClick={(event) => setMenu({ x: event.clientX, y: event.clientY })}
      >
        ⋮
      </button>
      <span className="ref-column-resize" aria-hidden="true" onPointerDown={resize} onDoubleClick={on_auto_fit} />
      {menu && (
        <ContextMenu x={menu.x} y={menu.y} label={t('ref.columnMenu', { column: t(`ref.column.${column}`) })} on_close={close}>
          <MenuItem on_click={then_close(on_sort)}>{t('ref.menu.sort')}</MenuItem>
          <MenuItem on_click={then_close(on_hide)} disabled={!can_hide(visible, column)}>
            {t('ref.menu.hide')}
          </MenuItem>
          <MenuItem on_click={then_close(on_auto_fit)}>{t('ref.menu.autoFit')}</MenuItem>
          <MenuItem on_click={then_close(on_show_all)} disabled={!can_show_all}>
            {t('ref.menu.showAll')}
          </MenuItem>
        </ContextMenu>
      )}
    </th>
  );
}
