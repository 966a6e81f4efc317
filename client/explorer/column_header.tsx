import { Group, Menu, Table } from '@mantine/core';
import { IconArrowsSort, IconArrowsHorizontal, IconColumns, IconDotsVertical, IconEyeOff } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { useContextMenu, type ContextMenuItem } from '../app/frame/context_menu_host';
import { ColumnResizer } from '../games/column_resizer';
import { SortButton } from '../ui/data_table';
import { IconButton } from '../ui/icon_button';
import { can_hide, type GameColumn, type GamesSort } from './games_columns';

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

// A column's title: a click sorts it, its edge is dragged to size it, its menu (or a right-click) does the rest.
export function ColumnHeader({ column, sort, width, visible, on_sort, on_width, on_hide, on_auto_fit, on_show_all, can_show_all }: Props) {
  const { t } = useTranslation();
  const open_menu = useContextMenu();
  const title = t(`ref.column.${column}`);
  const menu_label = t('ref.columnMenu', { column: title });
  const items: ContextMenuItem[] = [
    { label: t('ref.menu.sort'), icon: <IconArrowsSort size={16} />, on_click: on_sort },
    { label: t('ref.menu.hide'), icon: <IconEyeOff size={16} />, on_click: on_hide, disabled: !can_hide(visible, column) },
    { label: t('ref.menu.autoFit'), icon: <IconArrowsHorizontal size={16} />, on_click: on_auto_fit },
    { label: t('ref.menu.showAll'), icon: <IconColumns size={16} />, on_click: on_show_all, disabled: !can_show_all },
  ];

  return (
    <Table.Th
      style={width === undefined ? undefined : { width, minWidth: width, maxWidth: width }}
      aria-sort={sort.sort === column ? (sort.dir === 'asc' ? 'ascending' : 'descending') : undefined}
      onContextMenu={(event) => open_menu(event, menu_label, items)}
    >
      <Group gap={2} wrap="nowrap">
        <SortButton sorted={sort.sort === column ? sort.dir : null} on_click={on_sort}>
          {title}
        </SortButton>
        <Menu position="bottom-start">
          <Menu.Target>
            <IconButton label={menu_label} size="xs" className="ref-column-menu">
              <IconDotsVertical size={14} />
            </IconButton>
          </Menu.Target>
          <Menu.Dropdown aria-label={menu_label}>
            {items.map((item) => (
              <Menu.Item key={item.label} leftSection={item.icon} disabled={item.disabled} onClick={item.on_click}>
                {item.label}
              </Menu.Item>
            ))}
          </Menu.Dropdown>
        </Menu>
      </Group>
      <ColumnResizer label={t('collection.resizeColumn', { column: title })} on_width={on_width} on_reset={on_auto_fit} />
    </Table.Th>
  );
}
