import { expect, test } from 'vitest';
import { eval_bar_percent, format_score } from './score';

test.each<[number | null, number | null, string]>([
  [null, 3, '#3'],
  [null, -3, '#-3'],
  [null, 0, '#0'],
  [25, 2, '#2'],
  [null, null, '—'],
  [0, null, '+0.00'],
  [-35, null, '-0.35'],
  [123, null, '+1.23'],
  [-5, null, '-0.05'],
])('score text of cp %s mate %s', (cp, mate, text) => expect(format_score(cp, mate)).toBe(text));

test.each<[number | null, number | null, number]>([
  [null, 4, 97],
  [null, -1, 3],
  [null, null, 50],
  [0, null, 50],
  [400, null, 50 + 50 * Math.tanh(1)],
  [-400, null, 50 - 50 * Math.tanh(1)],
  [5000, null, 97],
  [-5000, null, 3],
])('bar of cp %s mate %s', (cp, mate, percent) => expect(eval_bar_percent(cp, mate)).toBeCloseTo(percent, 9));
