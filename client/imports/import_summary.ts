import type { ImportLog } from '../endpoints/imports';

export interface Summary {
  key: string;
  count?: number;
  dup?: string;
}

// The one line that closes an import, chosen by what it did.
export function import_summary(log: Pick<ImportLog, 'status' | 'imported' | 'duplicates'>, format: (n: number) => string): Summary | null {
  if (log.status === 'running') return null;
  if (log.status === 'error') return { key: 'import.summaryError' };
  if (log.imported === 0) return log.duplicates > 0 ? { key: 'import.summaryAllDup', count: log.duplicates } : { key: 'import.summaryNone' };
  if (log.duplicates > 0) return { key: 'import.summaryMixed', count: log.imported, dup: format(log.duplicates) };
  return { key: 'import.summaryOk', count: log.imported };
}

export const processed = (log: Pick<ImportLog, 'imported' | 'duplicates' | 'errors'>) => log.imported + log.duplicates + log.errors;

export const progress_percent = (log: Pick<ImportLog, 'imported' | 'duplicates' | 'errors' | 'totalGames'>) =>
  log.totalGames > 0 ? Math.min(100, Math.round((processed(log) / log.totalGames) * 100)) : 0;

// The details stay pinned to the bottom while the reader is within 30 px of it.
export const near_bottom = (box: { scrollTop: number; scrollHeight: number; clientHeight: number }) => box.scrollHeight - box.scrollTop - box.clientHeight <= 30;
