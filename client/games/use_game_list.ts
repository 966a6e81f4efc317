import { keepPreviousData, useQuery, useQueryClient } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { collections, type Collection } from '../endpoints/collections';
import { games, type GameListQuery } from '../endpoints/games';
import { COLLECTIONS_KEY, useTolvek } from '../collections/use_collections';
import { tolvek_collection, TOLVEK_ID } from '../collections/tolvek';
import { parse_game_view, view_key, type GameView } from './game_view';

// The archive has no record of its own; it is drawn from its availability answer.
export function useCollectionRecord(id: string): { data: Collection | undefined; error: Error | null } {
  const archive = id === TOLVEK_ID;
  const record = useQuery({ queryKey: ['collection', id], queryFn: () => collections.get(id), enabled: !archive });
  const tolvek = useTolvek();
  if (!archive) return { data: record.data, error: record.error };
  return { data: tolvek.data?.available ? tolvek_collection(tolvek.data) : undefined, error: tolvek.error };
}

// The previous page stays on screen while the next one loads.
export function useGameList(id: string, query: GameListQuery, enabled: boolean) {
  return useQuery({ queryKey: ['collection-games', id, query], queryFn: () => games.list(id, query), placeholderData: keepPreviousData, enabled });
}

export function useRefreshCollection(id: string): () => Promise<void> {
  const client = useQueryClient();
  return async () => {
    await Promise.all([
      client.invalidateQueries({ queryKey: ['collection-games', id] }),
      client.invalidateQueries({ queryKey: ['collection', id] }),
      client.invalidateQueries({ queryKey: COLLECTIONS_KEY }),
    ]);
  };
}

// Page, filters and order live for the browser session of each collection.
export function useGameView(id: string): [GameView, (next: GameView) => void] {
  const [view, setView] = useState(() => parse_game_view(window.sessionStorage.getItem(view_key(id))));
  useEffect(() => window.sessionStorage.setItem(view_key(id), JSON.stringify(view)), [id, view]);
  return [view, setView];
}
