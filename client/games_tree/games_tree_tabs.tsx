import { CloseButton, Tabs } from '@mantine/core';
import { IconBinaryTree, IconBook2, IconDatabase, IconUser } from '@tabler/icons-react';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { OpenedGameLabel } from './opened_game_view';

// A side tab: the folded tree, the explorer over the reference database or the user's own games, the
// repertoires holding the position, or an opened game.
export type TreeTab = 'tree' | 'reference' | 'mine' | 'repertoire' | { game: string };

const TABS = [
  { tab: 'tree', label: 'gamesTree.tabTree', Icon: IconBinaryTree },
  { tab: 'reference', label: 'gamesTree.tabReference', Icon: IconDatabase },
  { tab: 'mine', label: 'gamesTree.tabMine', Icon: IconUser },
  { tab: 'repertoire', label: 'rep.title', Icon: IconBook2 },
] as const;

const GAME = 'game:';
const tab_value = (tab: TreeTab) => (typeof tab === 'object' ? `${GAME}${tab.game}` : tab);
const value_tab = (value: string): TreeTab => (value.startsWith(GAME) ? { game: value.slice(GAME.length) } : (value as TreeTab));

interface Props {
  tab: TreeTab;
  opened: string[];
  on_tab: (tab: TreeTab) => void;
  on_close: (id: string) => void;
  // The shown tab's content.
  children: ReactNode;
}

export function GamesTreeTabs({ tab, opened, on_tab, on_close, children }: Props) {
  const { t } = useTranslation();
  const value = tab_value(tab);
  return (
    <Tabs value={value} onChange={(next) => next && on_tab(value_tab(next))} keepMounted={false}>
      <Tabs.List aria-label={t('gamesTree.tabs')} mb="sm">
        {TABS.map(({ tab: choice, label, Icon }) => (
          <Tabs.Tab key={choice} value={choice} leftSection={<Icon size={16} />}>
            {t(label)}
          </Tabs.Tab>
        ))}
        {opened.map((id) => (
          <span key={id} className="opened-game-tab">
            <Tabs.Tab value={`${GAME}${id}`}>
              <OpenedGameLabel id={id} />
            </Tabs.Tab>
            <CloseButton size="sm" aria-label={t('gamesTree.closeGame')} onClick={() => on_close(id)} />
          </span>
        ))}
      </Tabs.List>
      <Tabs.Panel value={value}>{children}</Tabs.Panel>
    </Tabs>
  );
}
