import { useQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import { games_tree, type TreeRequest } from '../endpoints/games_tree';
import { fold_games } from './fold_games';

// Folding is the costly part; it runs again only for a new answer or another language.
export function useGamesTree(request: TreeRequest, language: string) {
  const answer = useQuery({ queryKey: ['games-tree', request], queryFn: () => games_tree.fetch(request), staleTime: 60_000 });
  const tree = useMemo(() => (answer.data ? fold_games(answer.data, language) : undefined), [answer.data, language]);
  return { answer: answer.data, tree, error: answer.error };
}
