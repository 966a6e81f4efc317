import { Menu } from '@mantine/core';
import { createContext, useCallback, useContext, useEffect, useState, type MouseEvent, type ReactNode } from 'react';

export interface ContextMenuItem {
  label: string;
  on_click: () => void;
  icon?: ReactNode;
  disabled?: boolean;
  danger?: boolean;
  // A divider goes before this item.
  divider?: boolean;
}

interface OpenMenu {
  x: number;
  y: number;
  label: string;
  items: ContextMenuItem[];
}

type OpenContextMenu = (event: MouseEvent | globalThis.MouseEvent, label: string, items: ContextMenuItem[]) => void;

const ContextMenuContext = createContext<OpenContextMenu | null>(null);

// The web view's own menu only where text is edited or an element asks for it.
export function wants_native_menu(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  return target.closest('input, textarea, select, [contenteditable=""], [contenteditable="true"], [data-native-menu]') !== null;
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
  return (
    <ContextMenuContext value={open}>
      {children}
      {menu && (
        <Menu opened onChange={(opened) => !opened && setMenu(null)} position="bottom-start" offset={2} returnFocus>
          <Menu.Target>
            <div style={{ position: 'fixed', left: menu.x, top: menu.y, width: 1, height: 1 }} />
          </Menu.Target>
          <Menu.Dropdown aria-label={menu.label}>
            {menu.items.map((item, index) => [
              item.divider && index > 0 ? <Menu.Divider key={`d${index}`} /> : null,
              <Menu.Item
                key={index}
                leftSection={item.icon}
                disabled={item.disabled}
                color={item.danger ? 'red' : undefined}
                onClick={() => {
                  setMenu(null);
                  item.on_click();
                }}
              >
                {item.label}
              </Menu.Item>,
            ])}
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
