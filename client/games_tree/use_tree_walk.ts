import { useEffect, useRef, useState } from 'react';
import type { GamesTree } from './fold_games';
import { restore_walk, START_WALK, walk_by_key, walk_storage_key, type FirstNext, type Walk } from './tree_walk';

const in_text_field = (target: EventTarget | null) =>
  target instanceof HTMLElement && (target.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName));

// The walk lives for the browser session of this page and query; the arrow keys move it.
export function useTreeWalk(tree: GamesTree, path: string, query: string, first_next: FirstNext): [Walk, (walk: Walk) => void] {
  const storage_key = walk_storage_key(path, query);
  const [walk, setWalk] = useState(() => restore_walk(window.sessionStorage.getItem(storage_key), tree) ?? START_WALK);
  useEffect(() => window.sessionStorage.setItem(storage_key, JSON.stringify(walk)), [storage_key, walk]);

  const latest = useRef({ walk, first_next });
  latest.current = { walk, first_next };
  useEffect(() => {
    function key(event: KeyboardEvent) {
      if (in_text_field(event.target) || event.altKey || event.ctrlKey || event.metaKey) return;
      const next = walk_by_key(latest.current.walk, event.key, latest.current.first_next);
      if (!next) return;
      event.preventDefault();
      latest.current.walk = next;
      setWalk(next);
    }
    window.addEventListener('keydown', key);
    return () => window.removeEventListener('keydown', key);
  }, []);
  return [walk, setWalk];
}
