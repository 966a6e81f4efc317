import { describe, expect, it } from 'vitest';
import { memory_storage } from '../platform/testing/memory_storage';
import { clamp_height, height_by_key, read_moves_height, write_moves_height } from './moves_height';

describe('moves height', () => {
  it.each([
    ['within bounds', 300, 1000, 300],
    ['below the minimum', 40, 1000, 100],
    ['above the maximum', 5000, 0, 2000],
    ['taller than the panel allows', 900, 600, 460],
    ['a panel too small for the minimum', 300, 150, 100],
  ])('%s', (_, height, panel, expected) => expect(clamp_height(height, panel)).toBe(expected));

  it.each([
    ['nothing stored', {}, 250],
    ['junk', { 'ref:movesHeight': 'tall' }, 250],
    ['a stored height', { 'ref:movesHeight': '420' }, 420],
    ['a stored height out of bounds', { 'ref:movesHeight': '9000' }, 2000],
  ])('reads %s', (_, stored, expected) => expect(read_moves_height(memory_storage(stored))).toBe(expected));

  it('stores what it is given', () => {
    const storage = memory_storage();
    write_moves_height(storage, 320);
    expect(read_moves_height(storage)).toBe(320);
  });

  it.each([
    ['ArrowUp', 230],
    ['ArrowDown', 270],
    ['Enter', null],
  ])('%s steps to %s', (key, height) => expect(height_by_key(250, key)).toBe(height));
});
