import { useTranslation } from 'react-i18next';
import type { GamesTree } from './fold_games';
import { move_text } from './move_text';
import type { Walk } from './tree_walk';

// The line walked so far; any step of it can be gone back to.
export function TrailLine({ tree, walk, on_step }: { tree: GamesTree; walk: Walk; on_step: (cursor: number) => void }) {
  const { t } = useTranslation();
  return (
    <ol className="trail-line" aria-label={t('gamesTree.line')}>
      <li>
        <button type="button" className="link-button" aria-current={walk.cursor === -1 ? 'step' : undefined} onClick={() => on_step(-1)}>
          {t('gamesTree.start')}
        </button>
      </li>
      {walk.trail.map((key, index) => {
        const node = tree.nodes.get(key);
        return (
          <li key={`${index}:${key}`}>
            <button type="button" className="link-button" aria-current={walk.cursor === index ? 'step' : undefined} onClick={() => on_step(index)}>
              {move_text(node, node?.san ?? '')}
            </button>
          </li>
        );
      })}
    </ol>
  );
}
