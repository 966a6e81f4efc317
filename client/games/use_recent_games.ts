import { recent_store } from '../collections/use_recent_collections';

const games = recent_store('qmRecentGames', 'quillmate:recent-games', 8);

// The games opened last, named by their players, for the home screen.
export const useRecentGames = games.useList;
export const useRecordRecentGame = games.useRecord;
