import { describe, expect, it } from 'vitest';
import { pgn_file_name, safe_file_name } from './file_names';

describe('safe_file_name', () => {
  it.each([
    ['a/b:c?.pgn', 'a_b_c_.pgn'],
    ['...', 'quillmate'],
    ['..hidden', 'hidden'],
    ['  spaced  ', 'spaced'],
    ['tab\there', 'tab_here'],
    ['x'.repeat(200), 'x'.repeat(180)],
  ])('%j → %j', (text, name) => {
    expect(safe_file_name(text)).toBe(name);
  });
});

describe('pgn_file_name', () => {
  it.each([
    ['Candidates 2024 -- Round 3.pgn', 'game-1', 'Candidates 2024-Round 3.pgn'],
    ['???', 'game-12', 'game-12.pgn'],
    ['My  games', 'collection-3', 'My games.pgn'],
    ['Final.PGN', 'x', 'Final.pgn'],
    ['- Open . -', 'x', 'Open.pgn'],
    ['Carlsen, Magnus-Nepo', 'x', 'Carlsen, Magnus-Nepo.pgn'],
  ])('%j with fallback %j → %j', (text, fallback, name) => {
    expect(pgn_file_name(text, fallback)).toBe(name);
  });
});
