// Cached training answers and the changes that refresh them.
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { training } from '../endpoints/training';

const MINUTE = 60_000;

export const TRAINING_KEYS = {
  today: ['training', 'today'] as const,
  overview: ['training', 'overview'] as const,
  activity: ['training', 'activity'] as const,
  map: (collection_id: string) => ['training', 'collection', collection_id] as const,
  lookup: (fen: string) => ['repertoire-lookup', fen] as const,
};

export function useToday() {
  return useQuery({ queryKey: TRAINING_KEYS.today, queryFn: training.today, staleTime: 30_000 });
}

export function useTrainingOverview() {
  return useQuery({ queryKey: TRAINING_KEYS.overview, queryFn: training.overview, staleTime: 30_000 });
}

export function useActivity(from?: string, to?: string) {
  return useQuery({ queryKey: [...TRAINING_KEYS.activity, from, to], queryFn: () => training.activity(from, to), staleTime: MINUTE });
}

export function useTrainingMap(collection_id: string, enabled: boolean) {
  return useQuery({ queryKey: TRAINING_KEYS.map(collection_id), queryFn: () => training.collection(collection_id), enabled });
}

// A position's repertoire matches stay for a minute; nothing is asked while no side is switched on.
export function useRepertoireLookup(fen: string, enabled: boolean) {
  return useQuery({ queryKey: TRAINING_KEYS.lookup(fen), queryFn: () => training.repertoire_lookup(fen), staleTime: MINUTE, enabled });
}

// Failures are ignored: the refreshed map shows what the server holds.
export function useSetExcluded(collection_id: string) {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ game_id, excluded }: { game_id: string; excluded: boolean }) => training.set_excluded(game_id, excluded),
    onSettled: () => client.invalidateQueries({ queryKey: TRAINING_KEYS.map(collection_id) }),
  });
}
