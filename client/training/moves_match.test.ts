import { expect, it } from 'vitest';
import cases from '../../chess_cases/training_rules.json';
import { moves_match } from './moves_match';

// Shared with the server's tests.
it.each(cases.moves_match)('moves_match($played, $expected) is $match', ({ played, expected, match }) => {
  expect(moves_match(played, expected)).toBe(match);
});
