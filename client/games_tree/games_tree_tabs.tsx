import { useTranslation } from 'react-i18next';

export type TreeTab = 'tree' | 'reference' | 'mine';

const TABS: { tab: TreeTab; label: string }[] = [
  { tab: 'tree', label: 'gamesTree.tabTree' },
  { tab: 'reference', label: 'gamesTree.tabReference' },
  { tab: 'mine', label: 'gamesTree.tabMine' },
];

// The side of the page: the folded tree, or the explorer over the reference database or the user's own games.
export function GamesTreeTabs({ tab, on_tab }: { tab: TreeTab; on_tab: (tab: TreeTab) => void }) {
  const { t } = useTranslation();
  return (
    <div className="games-tree-tabs" role="tablist" aria-label={t('gamesTree.tabs')}>
      {TABS.map(({ tab: choice, label }) => (
        <button key={choice} type="button" role="tab" aria-selected={tab === choice} onClick={() => on_tab(choice)}>
          {t(label)}
        </button>
      ))}
    </div>
  );
}
