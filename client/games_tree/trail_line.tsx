import { Button } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import type { GamesTree } from './fold_games';
import { move_text } from './move_text';
import type { Walk } from './tree_walk';

// The line walked so far; any step of it can be gone back to.
export function TrailLine({ tree, walk, on_step }: { tree: GamesTree; walk: Walk; on_step: (cursor: number) => void }) {
  const { t } = useTranslation();
  // Moves read left to right in every language.
  const step = (cursor: number, text: string, dir?: 'ltr') => (
    <Button
      dir={dir}
      size="compact-sm"
      variant={walk.cursor === cursor ? 'light' : 'subtle'}
      color={walk.cursor === cursor ? undefined : 'gray'}
      fw={walk.cursor === cursor ? 700 : 500}
      aria-current={walk.cursor === cursor ? 'step' : undefined}
      onClick={() => on_step(cursor)}
    >
      {text}
    </Button>
  );
  return (
    <ol className="trail-line" aria-label={t('gamesTree.line')}>
      <li>{step(-1, t('gamesTree.start'))}</li>
      {walk.trail.map((key, index) => {
        const node = tree.nodes.get(key);
        return <li key={`${index}:${key}`}>{step(index, move_text(node, node?.san ?? ''), 'ltr')}</li>;
      })}
    </ol>
  );
}
