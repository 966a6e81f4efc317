import { useQuery } from '@tanstack/react-query';
import { game_document } from '../endpoints/game_document';
import type { MoveTag } from '../game/game_types';

const NONE: MoveTag[] = [];

// The user's move tags, offered in a move's menu.
export function useMoveTags(): MoveTag[] {
  const tags = useQuery({ queryKey: ['move-tags'], queryFn: game_document.move_tags });
  return tags.data ?? NONE;
}
