import { describe, expect, it } from 'vitest';
import cases from '../../chess_cases/position_keys.json';
import { full_fen, loose_position_key, position_key, repair_fen, same_position_loose, START_FEN, START_KEY } from './position_key';

// The cases are shared with the core's tests: both sides key and complete positions alike.
describe('position keys shared with the core', () => {
  it.each(cases.position_key)('position_key($fen)', ({ fen, key }) => {
    expect(position_key(fen)).toBe(key);
  });

  it.each(cases.loose_position_key)('loose_position_key($fen)', ({ fen, key }) => {
    expect(loose_position_key(fen)).toBe(key);
  });

  it.each(cases.same_position_loose)('$a and $b', ({ a, b, same }) => {
    expect(same_position_loose(a, b)).toBe(same);
  });

  it.each(cases.repair_fen)('repair_fen($fen)', ({ fen, repaired }) => {
    expect(repair_fen(fen)).toBe(repaired);
  });

  it.each(cases.full_fen)('full_fen($fen, $node)', ({ fen, node, full }) => {
    expect(full_fen(fen, node)).toBe(full);
  });
});

it('the start position and its key', () => {
  expect(position_key(START_FEN)).toBe(START_KEY);
  expect(full_fen(START_KEY)).toBe(START_FEN);
});
