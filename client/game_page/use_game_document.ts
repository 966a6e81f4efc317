import { useQuery, useQueryClient } from '@tanstack/react-query';
import { useCallback, useMemo } from 'react';
import { game_document } from '../endpoints/game_document';
import { ApiError } from '../platform/api';
import { build_tree_index } from '../game/tree_index';

export const header_key = (id: string) => ['game', id] as const;
export const moves_key = (id: string) => ['game-moves', id] as const;

// The header and the node list of one game, with the tree index rebuilt only when the nodes change.
export function useGameDocument(id: string) {
  const client = useQueryClient();
  // Asked again whenever its tab opens, so a game deleted meanwhile is seen at once; "not found" is final.
  const header = useQuery({
    queryKey: header_key(id),
    queryFn: () => game_document.header(id),
    refetchOnMount: 'always',
    retry: (failures, error) => !(error instanceof ApiError && error.status === 404) && failures < 1,
  });
  const moves = useQuery({ queryKey: moves_key(id), queryFn: () => game_document.moves(id) });
  const index = useMemo(() => build_tree_index(moves.data ?? []), [moves.data]);
  const refetch = useCallback(
    async (what: { header?: boolean; moves?: boolean } = { moves: true }) => {
      const work: Promise<unknown>[] = [];
      if (what.moves) work.push(client.invalidateQueries({ queryKey: moves_key(id) }));
      if (what.header) work.push(client.invalidateQueries({ queryKey: header_key(id) }));
      await Promise.all(work);
    },
    [client, id],
  );
  return { header, moves, index, refetch };
}
