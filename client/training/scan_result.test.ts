import { describe, expect, it } from 'vitest';
import type { ScanAnswer } from '../endpoints/repertoire_tasks';
import { dates_in_order, scan_lines, scan_made_tasks } from './scan_result';

const ANSWER: ScanAnswer = {
  scanned: 120,
  total: 120,
  repertoires: 2,
  depth: 10,
  matches: 30,
  created: 4,
  deviationsOn: false,
  deviationsNoNames: false,
  deviations: 0,
  deviationsCreated: 0,
  deviationsBumped: 0,
  truncated: false,
  continueTo: null,
};
const keys = (answer: ScanAnswer) => scan_lines(answer).map((line) => (line.kind === 'continue' ? `continue ${line.date}` : line.key.replace('repertoire.', '')));

describe('scan result', () => {
  it.each([
    ['nothing in range', { scanned: 0, truncated: true, continueTo: '2020-01-01' }, ['scanNoGames']],
    ['matches without deviations', {}, ['scanChecked', 'scanMatches', 'scanCreated']],
    ['no other repertoire', { repertoires: 0 }, ['scanChecked', 'scanNoRepertoire']],
    ['deviations without names', { deviationsOn: true, deviationsNoNames: true }, ['scanChecked', 'scanMatches', 'scanCreated', 'scanNoNames']],
    ['deviations, none repeated', { deviationsOn: true, deviations: 3 }, ['scanChecked', 'scanMatches', 'scanCreated', 'scanDeviations', 'scanDeviationsCreated']],
    [
      'repeated deviations, cut short',
      { deviationsOn: true, deviationsBumped: 2, truncated: true, continueTo: '2024-03-01' },
      ['scanChecked', 'scanMatches', 'scanCreated', 'scanDeviations', 'scanDeviationsCreated', 'scanDeviationsBumped', 'continue 2024-03-01'],
    ],
    ['cut short without a date to go on', { truncated: true }, ['scanChecked', 'scanMatches', 'scanCreated']],
  ])('%s', (_, change, expected) => expect(keys({ ...ANSWER, ...change })).toEqual(expected));

  it('passes the depth to the matches line', () => {
    expect(scan_lines(ANSWER)[1]).toEqual({ kind: 'figure', key: 'repertoire.scanMatches', value: 30, params: { depth: 10 } });
  });

  it('refreshes task lists only when tasks were made', () => {
    expect([{}, { created: 0 }, { created: 0, deviationsCreated: 1 }].map((change) => scan_made_tasks({ ...ANSWER, ...change }))).toEqual([true, false, true]);
  });

  it.each([
    ['', '', true],
    ['2024-01-01', '', true],
    ['2024-01-01', '2024-01-01', true],
    ['2024-02-01', '2024-01-31', false],
  ])('from %s to %s in order: %s', (from, to, ok) => expect(dates_in_order(from, to)).toBe(ok));
});
