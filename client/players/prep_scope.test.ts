import { describe, expect, it } from 'vitest';
import { scope_key } from '../explorer/explorer_scope';
import { player_scope, scope_title } from './prep_scope';

describe('the player scope of the explorer', () => {
  it.each([
    [['Carlsen, Magnus'], 'both', 'Carlsen, Magnus'],
    [['A', 'B', 'C'], 'white', 'A +2 · ♔'],
    [['A'], 'black', 'A · ♚'],
  ] as const)('%j as %s is titled %s', (names, color, expected) => {
    expect(scope_title([...names], color)).toBe(expected);
  });

  it('keys the cache on colour, period and names', () => {
    const filters = { players: ['A', 'B'], color: 'white' as const, gameTypes: ['blitz'], sinceYears: 3, view: 'board' as const };
    expect(scope_key(player_scope(filters, 2026))).toBe('player:white:2024:A|B');
    expect(scope_key(player_scope({ ...filters, sinceYears: null, color: 'both' }, 2026))).toBe('player:both:all:A|B');
  });
});
