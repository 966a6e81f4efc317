// A repertoire task as the servers send it; ids of objects only the cloud holds carry the "cloud:" prefix.

export type TaskKind = 'review-import' | 'review-failed' | 'deviation-mine' | 'deviation-theirs';
export type TaskStatus = 'open' | 'done' | 'dismissed';

export interface TaskGame {
  id: string;
  white: string | null;
  whiteElo: number | null;
  black: string | null;
  blackElo: number | null;
  result: string | null;
  eco: string | null;
  event: string | null;
  gameDate: string | null;
}

export interface TaskRepertoire {
  id: string;
  name: string;
  shortName: string | null;
  isRepertoireWhite: boolean;
  isRepertoireBlack: boolean;
}

export interface TaskPayload {
  moveNumber?: number;
  isWhiteMove?: boolean;
  moveSan?: string;
  expectedSan?: string[];
  count?: number;
  failedLeafIds?: string[];
  repGameId?: string;
  fen?: string;
  workFen?: string;
}

export interface RepertoireTask {
  id: string;
  kind: TaskKind;
  status: TaskStatus;
  createdAt: string;
  game?: TaskGame | null;
  database?: TaskRepertoire | null;
  payload?: TaskPayload | null;
  workGameId?: string | null;
}

export type TaskListStatus = 'open' | 'closed';

export const TASK_SORTS = [
  'created',
  'date',
  'elo',
  'white',
  'whiteElo',
  'black',
  'blackElo',
  'result',
  'event',
  'eco',
  'repertoire',
  'side',
  'move',
] as const;
export type TaskSort = (typeof TASK_SORTS)[number];
export type SortDir = 'asc' | 'desc';

export const is_deviation = (kind: TaskKind) => kind === 'deviation-mine' || kind === 'deviation-theirs';
