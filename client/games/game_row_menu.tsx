import { Menu } from '@mantine/core';
import { IconBan, IconBooks, IconCopy, IconDots, IconFileDescription, IconFolderShare, IconPlayerPlay, IconRoute, IconSchool, IconTrash, IconTrophy, type Icon } from '@tabler/icons-react';
import type { TFunction } from 'i18next';
import { useTranslation } from 'react-i18next';
import type { ContextMenuItem } from '../app/frame/context_menu_host';
import type { GameRow } from '../endpoints/games';
import { has_event } from '../tournament/tournament_format';
import { IconButton } from '../ui/icon_button';

export type GameAction = 'learn' | 'train' | 'exclude' | 'include' | 'tournament' | 'header' | 'move' | 'copy' | 'model' | 'delete';

const ACTIONS: Record<GameAction, { label: string; Icon: Icon; danger?: boolean }> = {
  learn: { label: 'ctx.learnLine', Icon: IconRoute },
  train: { label: 'ctx.train', Icon: IconPlayerPlay },
  exclude: { label: 'ctx.markNotTrainable', Icon: IconBan },
  include: { label: 'ctx.markTrainable', Icon: IconSchool },
  tournament: { label: 'tournament.title', Icon: IconTrophy },
  header: { label: 'gameHeader.headerTitle', Icon: IconFileDescription },
  move: { label: 'bulk.moveTitle', Icon: IconFolderShare },
  copy: { label: 'bulk.copyTitle', Icon: IconCopy },
  model: { label: 'collection.copyToModel', Icon: IconBooks },
  delete: { label: 'collection.markDeleted', Icon: IconTrash, danger: true },
};

// What the row's game offers here: a reader may still copy a game into a collection of their own.
export interface RowOffers {
  editor: boolean;
  // The collection is a repertoire, whose games may go to its model games.
  repertoire: boolean;
  // In a trainable collection: whether this game is kept out of training. Undefined until the training map loads.
  excluded?: boolean;
}

function training_actions(repertoire: boolean, excluded: boolean | undefined): GameAction[] {
  if (excluded === undefined) return [];
  const drills: GameAction[] = repertoire ? (excluded ? ['learn'] : ['learn', 'train']) : [];
  return [...drills, excluded ? 'include' : 'exclude'];
}

function actions_for(game: GameRow, { editor, repertoire, excluded }: RowOffers): GameAction[] {
  const actions: GameAction[] = training_actions(repertoire, excluded);
  if (has_event(game.event)) actions.push('tournament');
  actions.push(...(editor ? (['header', 'move', 'copy'] as const) : (['copy'] as const)));
  if (editor && repertoire) actions.push('model');
  if (editor) actions.push('delete');
  return actions;
}

export const game_menu_label = (t: TFunction, game: GameRow) => t('collection.gameMenu', { white: game.white, black: game.black });

// The same actions for the right-click menu.
export function game_menu_items(t: TFunction, game: GameRow, offers: RowOffers, on_action: (action: GameAction) => void): ContextMenuItem[] {
  return actions_for(game, offers).map((action) => {
    const { label, Icon, danger } = ACTIONS[action];
    return { label: t(label), icon: <Icon size={16} />, danger, divider: danger, on_click: () => on_action(action) };
  });
}

export function GameRowMenu({ game, offers, on_action }: { game: GameRow; offers: RowOffers; on_action: (action: GameAction) => void }) {
  const { t } = useTranslation();
  return (
    <Menu position="bottom-end">
      <Menu.Target>
        <IconButton label={game_menu_label(t, game)}>
          <IconDots size={18} />
        </IconButton>
      </Menu.Target>
      <Menu.Dropdown>
        {game_menu_items(t, game, offers, on_action).map((item) => [
          item.divider ? <Menu.Divider key={`${item.label}-divider`} /> : null,
          <Menu.Item key={item.label} leftSection={item.icon} color={item.danger ? 'red' : undefined} onClick={item.on_click}>
            {item.label}
          </Menu.Item>,
        ])}
      </Menu.Dropdown>
    </Menu>
  );
}
