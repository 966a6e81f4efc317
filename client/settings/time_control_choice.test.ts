import { describe, expect, it } from 'vitest';
import type { GameType } from '../preferences/preferences';
import { toggle_time_control } from './time_control_choice';

describe('time control choice', () => {
  it.each<[string, GameType[], GameType, GameType[]]>([
    ['switches one off', ['classical', 'rapid', 'blitz'], 'rapid', ['classical', 'blitz']],
    ['switches one on in the fixed order', ['unknown', 'classical'], 'blitz', ['classical', 'blitz', 'unknown']],
    ['keeps the last one', ['bullet'], 'bullet', ['bullet']],
  ])('%s', (_, list, type, result) => expect(toggle_time_control(list, type)).toEqual(result));
});
