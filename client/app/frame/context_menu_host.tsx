import { Menu, Text } from '@mantine/core';
import { IconCheck } from '@tabler/icons-react';
import { createContext, useCallback, useContext, useEffect, useState, type MouseEvent, type ReactNode } from 'react';

export interface ContextMenuItem {
  label: string;
  on_click: () => void;
  icon?: ReactNode;
  disabled?: boolean;
  danger?: boolean;
  // A divider goes before this item.
  divider?: boolean;
  // A tooltip: what the item does, or why it cannot.
  hint?: string;
  // A tick at the end: the state the item toggles is on.
  checked?: boolean;
  // The key that does the same, shown at the end.
  shortcut?: string;
  // Asked in the menu before on_click runs.
  confirm?: { question: string; yes: string; no: string };
}

interface OpenMenu {
  x: number;
  y: number;
  label: string;
  items: ContextMenuItem[];
  asking?: ContextMenuItem;
}

type OpenContextMenu = (event: MouseEvent | globalThis.MouseEvent, label: string, items: ContextMenuItem[]) => void;

const ContextMenuContext = createContext<OpenContextMenu | null>(null);

// The web view's own menu only where text is edited or an element asks for it.
export function wants_native_menu(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  return target.closest('input, textarea, select, [contenteditable=""], [contenteditable="true"], [data-native-menu]') !== null;
}

const focus_on_mount = (element: HTMLElement | null) => element?.focus();

function item_end(item: ContextMenuItem): ReactNode {
  if (item.checked) return <IconCheck size={16} />;
  if (item.shortcut)
    return (
      <Text size="xs" c="dimmed">
        {item.shortcut}
      </Text>
    );
  return null;
}

// The one place context menus are drawn; screens hand it their items.
export function ContextMenuHost({ children }: { children: ReactNode }) {
  const [menu, setMenu] = useState<OpenMenu | null>(null);
  useEffect(() => {
    const suppress = (event: globalThis.MouseEvent) => {
      if (!event.defaultPrevented && !wants_native_menu(event.target)) event.preventDefault();
    };
    document.addEventListener('contextmenu', suppress);
    return () => document.removeEventListener('contextmenu', suppress);
  }, []);
  const open = useCallback<OpenContextMenu>((event, label, items) => {
    event.preventDefault();
    setMenu({ x: event.clientX, y: event.clientY, label, items });
  }, []);
  const run = (item: ContextMenuItem) => {
    setMenu(null);
    item.on_click();
  };
  const asking = menu?.asking;
  return (
    <ContextMenuContext value={open}>
      {children}
      {menu && (
        <Menu opened onChange={(opened) => !opened && setMenu(null)} position="bottom-start" offset={2} returnFocus>
          <Menu.Target>
            <div style={{ position: 'fixed', left: menu.x, top: menu.y, width: 1, height: 1 }} />
          </Menu.Target>
          <Menu.Dropdown aria-label={menu.label}>
            {asking?.confirm ? (
              <>
                <Menu.Label maw="18rem" style={{ whiteSpace: 'normal' }}>
                  {asking.confirm.question}
                </Menu.Label>
                <Menu.Item ref={focus_on_mount} color={asking.danger ? 'red' : undefined} onClick={() => run(asking)}>
                  {asking.confirm.yes}
                </Menu.Item>
                <Menu.Item onClick={() => setMenu(null)}>{asking.confirm.no}</Menu.Item>
              </>
            ) : (
              menu.items.map((item, index) => [
                item.divider && index > 0 ? <Menu.Divider key={`d${index}`} /> : null,
                <Menu.Item
                  key={index}
                  leftSection={item.icon}
                  rightSection={item_end(item)}
                  disabled={item.disabled}
                  title={item.hint}
                  color={item.danger ? 'red' : undefined}
                  closeMenuOnClick={!item.confirm}
                  onClick={() => (item.confirm ? setMenu({ ...menu, asking: item }) : run(item))}
                >
                  {item.label}
                </Menu.Item>,
              ])
            )}
          </Menu.Dropdown>
        </Menu>
      )}
    </ContextMenuContext>
  );
}

export function useContextMenu(): OpenContextMenu {
  const open = useContext(ContextMenuContext);
  if (!open) throw new Error('useContextMenu outside ContextMenuHost');
  return open;
}
