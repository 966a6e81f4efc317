import { describe, expect, it } from 'vitest';
import { import_summary, near_bottom, progress_percent } from './import_summary';

const format = (n: number) => n.toLocaleString('en', { useGrouping: 'always' });

describe('import summary', () => {
  it.each([
    [{ status: 'running', imported: 5, duplicates: 0 }, null],
    [{ status: 'error', imported: 5, duplicates: 0 }, { key: 'import.summaryError' }],
    [{ status: 'ok', imported: 0, duplicates: 1 }, { key: 'import.summaryAllDup', count: 1 }],
    [{ status: 'ok', imported: 0, duplicates: 0 }, { key: 'import.summaryNone' }],
    [{ status: 'ok', imported: 1200, duplicates: 3400 }, { key: 'import.summaryMixed', count: 1200, dup: '3,400' }],
    [{ status: 'ok', imported: 1, duplicates: 0 }, { key: 'import.summaryOk', count: 1 }],
  ] as const)('%j', (log, summary) => {
    expect(import_summary(log, format)).toEqual(summary);
  });

  it('progress is processed over total, nothing while the total is unknown', () => {
    expect(progress_percent({ imported: 1, duplicates: 1, errors: 1, totalGames: 9 })).toBe(33);
    expect(progress_percent({ imported: 4, duplicates: 0, errors: 0, totalGames: 0 })).toBe(0);
  });

  it('the log follows the bottom within 30 pixels', () => {
    expect(near_bottom({ scrollTop: 470, scrollHeight: 800, clientHeight: 300 })).toBe(true);
    expect(near_bottom({ scrollTop: 400, scrollHeight: 800, clientHeight: 300 })).toBe(false);
  });
});
