import type { TreeRequest } from '../endpoints/games_tree';

// `?ids=5,9` folds only those games; without it the whole collection.
export function tree_request(collection_id: string, ids_param: string | null): TreeRequest {
  const ids = (ids_param ?? '').split(',').map((id) => id.trim()).filter((id) => /^\d+$/.test(id));
  return ids.length > 0 ? { ids } : { collectionId: collection_id };
}
