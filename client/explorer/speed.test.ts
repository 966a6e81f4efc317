import { describe, expect, it } from 'vitest';
import type { ExplorerScope } from '../endpoints/positions';
import { speed_game_type, toggle_speed, top_columns, type Speed } from './speed';

const REFERENCE: ExplorerScope = { kind: 'reference' };

describe('speed filter', () => {
  it.each<[Speed, Speed, Speed]>([
    ['all', 'classical', 'classical'],
    ['classical', 'classical', 'all'],
    ['classical', 'rapidBlitz', 'rapidBlitz'],
    ['rapidBlitz', 'all', 'all'],
  ])('%s, clicking %s → %s', (current, clicked, next) => expect(toggle_speed(current, clicked)).toBe(next));

  it.each<[Speed, string | undefined]>([
    ['all', undefined],
    ['classical', 'classical'],
    ['rapidBlitz', 'rapid,blitz'],
  ])('%s is sent as %s', (speed, game_type) => expect(speed_game_type(speed)).toBe(game_type));

  it.each<[Speed, ExplorerScope, boolean, boolean, boolean]>([
    ['all', REFERENCE, false, true, true],
    ['classical', REFERENCE, false, true, false],
    ['rapidBlitz', REFERENCE, false, false, true],
    ['all', REFERENCE, true, true, true],
    ['rapidBlitz', REFERENCE, true, false, false],
    ['classical', { kind: 'mine' }, true, true, false],
    ['all', { kind: 'player', names: ['Ann'], color: 'both', sinceYear: null }, false, false, false],
  ])('%s in %j (compact %s): classical %s, rapid/blitz %s', (speed, scope, compact, classical, rapidBlitz) => {
    expect(top_columns(speed, scope, compact)).toEqual({ classical, rapidBlitz });
  });
});
