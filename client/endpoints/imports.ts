// PGN in and out: uploads with their import log, single games, parsing without storing, exports.
import { api_fetch, api_request, ApiError } from '../platform/api';
import type { OpenedFile, OpenedFileResult } from '../files/opened_files';
import type { ParsedPgnNode } from '../pgn/read_pgn_game';

export interface ImportLog {
  status: 'running' | 'ok' | 'error';
  fileName: string;
  databaseId: string;
  totalGames: number;
  imported: number;
  duplicates: number;
  errors: number;
  elapsedMs: number;
  log: string;
  errorMessage: string | null;
}

export interface ImportRow {
  id: string;
  startedAt: string;
  fileName: string;
  fileSize: number;
  username: string;
  status: ImportLog['status'];
  imported: number;
  duplicates: number;
  errors: number;
  errorMessage: string | null;
}

// The server's reading of a move carries its position hash beside what the client's own reader gives.
export interface ParsedNode extends ParsedPgnNode {
  fenHash: string;
}

export interface ParsedGame {
  white: string | null;
  black: string | null;
  whiteElo: number | null;
  blackElo: number | null;
  event: string | null;
  site: string | null;
  gameDate: string | null;
  round: string | null;
  result: string | null;
  eco: string | null;
  opening: string | null;
  timeControl: string | null;
  startingComment: string | null;
  rootFen?: string | null;
  nodes: ParsedNode[];
}

// The collection already received this file: the earlier import, and whether it still runs.
export class DuplicateFileError extends Error {
  readonly previous: ImportRow & { running: boolean };
  constructor(previous: ImportRow, running: boolean) {
    super('duplicate_file');
    this.name = 'DuplicateFileError';
    this.previous = { ...previous, running };
  }
}

export interface UploadOptions {
  force?: boolean;
  checkRepertoire?: boolean;
}

const at = (id: string) => `/collections/${encodeURIComponent(id)}`;
const json = (method: string, body: unknown) => ({ method, body: JSON.stringify(body) });

async function upload(collection_id: string, file: Blob, file_name: string, options: UploadOptions = {}): Promise<{ importLogId: string }> {
  const form = new FormData();
  form.append('pgn', file, file_name);
  const query = new URLSearchParams();
  if (options.force) query.set('force', '1');
  if (options.checkRepertoire) query.set('checkRepertoire', '1');
  const suffix = query.size ? `?${query}` : '';
  try {
    const response = await api_fetch(`${at(collection_id)}/import${suffix}`, { method: 'POST', body: form });
    return (await response.json()) as { importLogId: string };
  } catch (error) {
    if (error instanceof ApiError && error.status === 409 && typeof error.body.previous === 'object' && error.body.previous !== null) {
      throw new DuplicateFileError(error.body.previous as ImportRow, error.body.running === true);
    }
    throw error;
  }
}

export interface ExportOptions {
  ids?: string[];
  clockWhite?: string;
  clockBlack?: string;
}

export const imports = {
  upload,
  log: (id: string) => api_request<ImportLog>(`/imports/${encodeURIComponent(id)}`),
  history: (collection_id: string) => api_request<ImportRow[]>(`${at(collection_id)}/imports`),
  import_one: (collection_id: string, pgn: string) =>
    api_request<{ gameId: string; duplicate: boolean }>(`${at(collection_id)}/import-one`, json('POST', { pgn })),
  open_pgn: (pgn: string) => api_request<{ games: ParsedGame[] }>('/open-pgn', json('POST', { pgn })),
  open_file: (file: OpenedFile) =>
    api_request<OpenedFileResult>('/open-file', json('POST', { path: file.path, ticket: file.ticket })),
  // The ids go without the cloud prefix, which the server never knows.
  export_pgn: async (collection_id: string, options: ExportOptions = {}) => {
    const body = { ...options, ...(options.ids ? { ids: options.ids.map((id) => id.replace(/^online:/, '')) } : {}) };
    const response = await api_fetch(`${at(collection_id)}/pgn`, { method: 'POST', body: JSON.stringify(body), json: true });
    return response.blob();
  },
};
