import { useTranslation } from 'react-i18next';
import { OpenedGameLabel } from './opened_game_view';

// A side tab: the folded tree, the explorer over the reference database or the user's own games, or an opened game.
export type TreeTab = 'tree' | 'reference' | 'mine' | { game: string };

const TABS: { tab: 'tree' | 'reference' | 'mine'; label: string }[] = [
  { tab: 'tree', label: 'gamesTree.tabTree' },
  { tab: 'reference', label: 'gamesTree.tabReference' },
  { tab: 'mine', label: 'gamesTree.tabMine' },
];

const is_game = (tab: TreeTab, id: string) => typeof tab === 'object' && tab.game === id;

export function GamesTreeTabs({ tab, opened, on_tab, on_close }: { tab: TreeTab; opened: string[]; on_tab: (tab: TreeTab) => void; on_close: (id: string) => void }) {
  const { t } = useTranslation();
  return (
    <div className="games-tree-tabs" role="tablist" aria-label={t('gamesTree.tabs')}>
      {TABS.map(({ tab: choice, label }) => (
        <button key={choice} type="button" role="tab" aria-selected={tab === choice} onClick={() => on_tab(choice)}>
          {t(label)}
        </button>
      ))}
      {opened.map((id) => (
        <span key={id} className="opened-game-tab">
          <button type="button" role="tab" aria-selected={is_game(tab, id)} onClick={() => on_tab({ game: id })}>
            <OpenedGameLabel id={id} />
          </button>
          <button type="button" className="link-button" aria-label={t('gamesTree.closeGame')} onClick={() => on_close(id)}>
            ✕
          </button>
        </span>
      ))}
    </div>
  );
}
