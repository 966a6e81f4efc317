// What a scan answer says, line by line, before translation.
import type { ScanAnswer } from '../endpoints/repertoire_tasks';

export type ScanLine =
  | { kind: 'text'; key: string; tone?: 'warning' }
  | { kind: 'figure'; key: string; value: number; params?: Record<string, number> }
  | { kind: 'continue'; scanned: number; total: number; date: string };

export function scan_lines(answer: ScanAnswer): ScanLine[] {
  if (answer.scanned === 0) return [{ kind: 'text', key: 'repertoire.scanNoGames' }];
  const lines: ScanLine[] = [{ kind: 'figure', key: 'repertoire.scanChecked', value: answer.scanned }];
  if (answer.repertoires === 0) lines.push({ kind: 'text', key: 'repertoire.scanNoRepertoire' });
  else
    lines.push(
      { kind: 'figure', key: 'repertoire.scanMatches', value: answer.matches, params: { depth: answer.depth } },
      { kind: 'figure', key: 'repertoire.scanCreated', value: answer.created },
    );
  if (answer.deviationsOn) {
    if (answer.deviationsNoNames) lines.push({ kind: 'text', key: 'repertoire.scanNoNames', tone: 'warning' });
    else {
      lines.push(
        { kind: 'figure', key: 'repertoire.scanDeviations', value: answer.deviations },
        { kind: 'figure', key: 'repertoire.scanDeviationsCreated', value: answer.deviationsCreated },
      );
      if (answer.deviationsBumped > 0) lines.push({ kind: 'figure', key: 'repertoire.scanDeviationsBumped', value: answer.deviationsBumped });
    }
  }
  if (answer.truncated && answer.continueTo) lines.push({ kind: 'continue', scanned: answer.scanned, total: answer.total, date: answer.continueTo });
  return lines;
}

// New tasks mean the task lists are out of date.
export const scan_made_tasks = (answer: ScanAnswer) => answer.created > 0 || answer.deviationsCreated > 0;

// Dates are "YYYY-MM-DD", so their text order is their calendar order.
export const dates_in_order = (from: string, to: string) => from === '' || to === '' || from <= to;
