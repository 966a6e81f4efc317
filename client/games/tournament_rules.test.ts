import { describe, expect, it } from 'vitest';
import { most_common_event, tournament_patch } from './tournament_rules';

describe('edit tournament', () => {
  it.each([
    ['most frequent', ['A', 'B', 'B', null], 'B'],
    ['a tie goes to the first met', ['A', 'B', 'B', 'A'], 'A'],
    ['blanks ignored', [null, ' ', 'C'], 'C'],
    ['nothing to offer', [null], ''],
  ])('event prefill: %s', (_, events, expected) => {
    expect(most_common_event(events)).toBe(expected);
  });

  it.each([
    ['only the round', { event: '', site: ' ', round: '4', gameDate: '' }, { round: '4' }],
    ['trimmed', { event: ' Open ', site: 'Sitges', round: '', gameDate: '2024.05.01' }, { event: 'Open', site: 'Sitges', gameDate: '2024.05.01' }],
    ['nothing filled', { event: '', site: '', round: '', gameDate: '' }, {}],
  ])('fields sent: %s', (_, fields, patch) => {
    expect(tournament_patch(fields)).toEqual(patch);
  });
});
