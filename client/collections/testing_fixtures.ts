import type { Collection } from '../endpoints/collections';
import { tolvek_collection } from './tolvek';

// A plain, active collection of the user's own; tests change only what they are about.
export function a_collection(fields: Partial<Collection> = {}): Collection {
  return { ...tolvek_collection({ available: true, gameCount: 0 }), id: '1', name: 'Games', isReference: false, uses: [], role: 'admin', ...fields };
}
