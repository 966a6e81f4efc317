// Where the reader stands in the tree: the line walked so far (the trail) and a step on it (-1 is the start).
import { ROOT_KEY, type GamesTree } from './fold_games';

export interface Walk {
  trail: string[];
  cursor: number;
}

export const START_WALK: Walk = { trail: [], cursor: -1 };

// Enough for any real game; transpositions can make the first-move chain go round in circles.
export const MAX_FOLLOW = 400;

export type FirstNext = (key: string) => string | undefined;

export const walk_key = (walk: Walk) => (walk.cursor < 0 ? ROOT_KEY : (walk.trail[walk.cursor] ?? ROOT_KEY));

// The trail's next step is kept; any other move replaces the rest of the trail.
export function choose(walk: Walk, key: string): Walk {
  if (walk.trail[walk.cursor + 1] === key) return { ...walk, cursor: walk.cursor + 1 };
  return { trail: [...walk.trail.slice(0, walk.cursor + 1), key], cursor: walk.cursor + 1 };
}

function forward(walk: Walk, first_next: FirstNext): Walk {
  if (walk.cursor < walk.trail.length - 1) return { ...walk, cursor: walk.cursor + 1 };
  const next = first_next(walk_key(walk));
  return next === undefined ? walk : choose(walk, next);
}

function to_end(walk: Walk, first_next: FirstNext): Walk {
  if (walk.cursor < walk.trail.length - 1) return { ...walk, cursor: walk.trail.length - 1 };
  let at = walk;
  for (let step = 0; step < MAX_FOLLOW; step += 1) {
    const next = forward(at, first_next);
    if (next === at) break;
    at = next;
  }
  return at;
}

// The walk after a key press, or null for a key that does not walk.
export function walk_by_key(walk: Walk, key: string, first_next: FirstNext): Walk | null {
  switch (key) {
    case 'ArrowLeft':
      return { ...walk, cursor: Math.max(-1, walk.cursor - 1) };
    case 'ArrowRight':
      return forward(walk, first_next);
    case 'Home':
    case 'ArrowUp':
      return { ...walk, cursor: -1 };
    case 'End':
    case 'ArrowDown':
      return to_end(walk, first_next);
    default:
      return null;
  }
}

export const walk_storage_key = (path: string, query: string) => `qmGamesTree:${path}${query}`;

// A stored walk comes back only while the tree still holds every step of it.
export function restore_walk(stored: string | null, tree: GamesTree): Walk | null {
  if (!stored) return null;
  try {
    const { trail, cursor } = JSON.parse(stored) as Partial<Walk>;
    if (!Array.isArray(trail) || typeof cursor !== 'number' || !Number.isInteger(cursor) || cursor < -1 || cursor >= trail.length) return null;
    return trail.every((key) => typeof key === 'string' && tree.nodes.has(key)) ? { trail, cursor } : null;
  } catch {
    return null;
  }
}
