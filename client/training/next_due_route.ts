import type { NextDue, TrainingCategory } from './training_types';

const BY_COLLECTION = ['endgames', 'tactics', 'calculation', 'strategy'];

// Where a next-due answer leads: exercise sessions open on their collection, anything else on the game's line drill.
export function next_due_route(answer: NextDue | null | undefined): string | null {
  if (!answer?.gameId) return null;
  if (answer.databaseId && answer.category && BY_COLLECTION.includes(answer.category)) return `/training/${answer.category}/${answer.databaseId}`;
  return `/training/${answer.gameId}`;
}

// What a game of a trainable collection opens: exercises their collection's session, other games their line drill.
export function game_drill_route(category: TrainingCategory, collection_id: string, game_id: string): string {
  return BY_COLLECTION.includes(category) ? `/training/${category}/${collection_id}` : `/training/${game_id}`;
}
