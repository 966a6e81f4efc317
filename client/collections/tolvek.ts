import type { Collection, TolvekCollection } from '../endpoints/collections';

export const TOLVEK_ID = 'tolvek';

// The reference archive is listed among the collections as a read-only reference collection.
export function tolvek_collection(archive: TolvekCollection): Collection {
  return {
    id: TOLVEK_ID,
    syncId: null,
    name: 'Tolvek Archive',
    shortName: '',
    description: '',
    imagePath: null,
    isRepertoireWhite: false,
    isRepertoireBlack: false,
    isReference: true,
    isMyGames: false,
    isModel: false,
    category: null,
    uses: ['reference'],
    myUses: [],
    isStarred: false,
    isTrainingEnabled: false,
    isActive: true,
    allowExternalDuplicates: false,
    role: 'reader',
    gameCount: archive.gameCount,
    createdAt: '',
    tags: [],
    historyYear: null,
    modelDatabaseId: null,
    modelName: null,
    modelShortName: null,
    sortBy: null,
    sortDir: null,
  };
}
