import { Menu } from '@mantine/core';
import { IconCopy, IconDots, IconFileDescription, IconFolderShare, IconTrash, type Icon } from '@tabler/icons-react';
import type { TFunction } from 'i18next';
import { useTranslation } from 'react-i18next';
import type { ContextMenuItem } from '../app/frame/context_menu_host';
import type { GameRow } from '../endpoints/games';
import { IconButton } from '../ui/icon_button';

export type GameAction = 'header' | 'move' | 'copy' | 'delete';

const ACTIONS: Record<GameAction, { label: string; Icon: Icon; danger?: boolean }> = {
  header: { label: 'gameHeader.headerTitle', Icon: IconFileDescription },
  move: { label: 'bulk.moveTitle', Icon: IconFolderShare },
  copy: { label: 'bulk.copyTitle', Icon: IconCopy },
  delete: { label: 'collection.markDeleted', Icon: IconTrash, danger: true },
};

// A reader may still copy a game into a collection of their own.
const actions_for = (editor: boolean): GameAction[] => (editor ? ['header', 'move', 'copy', 'delete'] : ['copy']);

export const game_menu_label = (t: TFunction, game: GameRow) => t('collection.gameMenu', { white: game.white, black: game.black });

// The same actions for the right-click menu.
export function game_menu_items(t: TFunction, editor: boolean, on_action: (action: GameAction) => void): ContextMenuItem[] {
  return actions_for(editor).map((action) => {
    const { label, Icon, danger } = ACTIONS[action];
    return { label: t(label), icon: <Icon size={16} />, danger, divider: danger, on_click: () => on_action(action) };
  });
}

export function GameRowMenu({ game, editor, on_action }: { game: GameRow; editor: boolean; on_action: (action: GameAction) => void }) {
  const { t } = useTranslation();
  return (
    <Menu position="bottom-end">
      <Menu.Target>
        <IconButton label={game_menu_label(t, game)}>
          <IconDots size={18} />
        </IconButton>
      </Menu.Target>
      <Menu.Dropdown>
        {game_menu_items(t, editor, on_action).map((item) => [
          item.divider ? <Menu.Divider key={`${item.label}-divider`} /> : null,
          <Menu.Item key={item.label} leftSection={item.icon} color={item.danger ? 'red' : undefined} onClick={item.on_click}>
            {item.label}
          </Menu.Item>,
        ])}
      </Menu.Dropdown>
    </Menu>
  );
}
