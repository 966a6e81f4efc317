// What an exercise session reads: the collection, its exercises in collection order, the training map.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { collections } from '../endpoints/collections';
import { games, type GameRow } from '../endpoints/games';
import { TRAINING_KEYS } from './use_training';

const PAGE = 200;
const MAX_PAGES = 50;

export const exercises_key = (collection_id: string) => ['collection-games', collection_id, 'exercises'] as const;

// Pages of 200 in the order the games were added, deleted ones left out.
async function all_exercises(collection_id: string): Promise<GameRow[]> {
  const rows: GameRow[] = [];
  for (let page = 1; page <= MAX_PAGES; page++) {
    const answer = await games.list(collection_id, { page, limit: PAGE, sortBy: 'id', sortDir: 'asc' });
    rows.push(...answer.games);
    if (page >= answer.pages || answer.games.length < PAGE) break;
  }
  return rows.filter((row) => !row.deletedAt);
}

export function useExerciseCollection(collection_id: string) {
  return {
    collection: useQuery({ queryKey: ['collection', collection_id], queryFn: () => collections.get(collection_id), enabled: collection_id !== '' }),
    rows: useQuery({ queryKey: exercises_key(collection_id), queryFn: () => all_exercises(collection_id), enabled: collection_id !== '' }),
  };
}

// After an answer: the map, the overview, today's count and the activity.
export function useRefreshAfterAttempt(collection_id: string) {
  const client = useQueryClient();
  return () => {
    for (const key of [TRAINING_KEYS.map(collection_id), TRAINING_KEYS.overview, TRAINING_KEYS.today, TRAINING_KEYS.activity]) void client.invalidateQueries({ queryKey: key });
  };
}
