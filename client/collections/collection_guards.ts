import { TOLVEK_ID } from './tolvek';

// With safe deletion on, a collection holding games goes only once its exact name is typed.
export function delete_allowed(safe_delete: boolean, game_count: number, typed: string, name: string): boolean {
  return !safe_delete || game_count === 0 || typed === name;
}

// Games move between two different collections, and the archive is neither source nor target.
export function can_transfer(source_id: string, target_id: string): boolean {
  return source_id !== target_id && source_id !== TOLVEK_ID && target_id !== TOLVEK_ID;
}
