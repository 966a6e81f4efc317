import { describe, expect, it } from 'vitest';
import { current_mode, offered_modes } from './view_mode';

describe('view mode', () => {
  it.each([
    ['both enabled, none chosen', ['cards', 'compact'], false, '', ['cards', 'compact'], 'cards'],
    ['both enabled, compact chosen', ['compact', 'cards'], false, 'compact', ['cards', 'compact'], 'compact'],
    ['narrow screens get cards only', ['cards', 'compact'], true, 'compact', ['cards'], 'cards'],
    ['only compact enabled', ['compact'], false, 'cards', ['compact'], 'compact'],
    ['nothing usable enabled', ['grid'], false, '', ['cards'], 'cards'],
  ] as const)('%s', (_, enabled, narrow, chosen, offered, mode) => {
    const modes = offered_modes([...enabled], narrow);
    expect([modes, current_mode(modes, chosen)]).toEqual([offered, mode]);
  });
});
