import { expect, test } from 'vitest';
import { engine_area, engine_placed } from './use_engine_view';

test.each([
  [{}, 'right'],
  [{ right: 'ref' }, 'bottom'],
  [{ right: 'ref', bottom: 'rep', left: 'moves', top: 'mine' }, 'board'],
  [{ right: 'ref', bottom: 'rep', left: 'moves', top: 'mine', board: 'col' }, 'right'],
] as const)('the engine goes into %j at %s', (placement, area) => expect(engine_area(placement)).toBe(area));

test('placed anywhere counts', () => {
  expect(engine_placed({ board: 'engine' })).toBe(true);
  expect(engine_placed({ right: 'ref' })).toBe(false);
});
