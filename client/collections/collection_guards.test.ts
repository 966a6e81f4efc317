import { describe, expect, it } from 'vitest';
import { can_transfer, delete_allowed } from './collection_guards';

describe('delete button', () => {
  it.each([
    ['safe delete off', false, 12, '', true],
    ['empty collection needs no name', true, 0, '', true],
    ['games and no name', true, 12, '', false],
    ['a near miss', true, 12, 'openings', false],
    ['surrounding spaces do not count as the name', true, 12, 'Openings ', false],
    ['the exact name', true, 12, 'Openings', true],
  ])('%s', (_, safe, count, typed, allowed) => {
    expect(delete_allowed(safe, count, typed, 'Openings')).toBe(allowed);
  });
});

describe('dragging one collection onto another', () => {
  it.each([
    ['two collections', '1', '2', true],
    ['onto itself', '1', '1', false],
    ['onto the archive', '1', 'tolvek', false],
    ['the archive itself', 'tolvek', '1', false],
  ])('%s', (_, source, target, allowed) => {
    expect(can_transfer(source, target)).toBe(allowed);
  });
});
