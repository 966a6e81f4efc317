import { describe, expect, it } from 'vitest';
import type { Collection } from '../endpoints/collections';
import { in_zone, stored_zone_kind, training_category_of, zone_areas, ZONE_KINDS, type ZoneKind } from './zones';

const base = { isRepertoireWhite: false, isRepertoireBlack: false, isModel: false, category: null, historyYear: null } as const;
type Flags = Pick<Collection, 'isRepertoireWhite' | 'isRepertoireBlack' | 'isModel' | 'category' | 'historyYear'>;
const of = (flags: Partial<Flags>): Flags => ({ ...base, ...flags });

describe('category and zones of a collection', () => {
  it.each<[string, Partial<Flags>, string | null, ZoneKind[]]>([
    ['white repertoire', { isRepertoireWhite: true }, 'repertoire', ['white']],
    ['both colours', { isRepertoireWhite: true, isRepertoireBlack: true }, 'repertoire', ['white', 'black']],
    ['tactics marked as a repertoire too', { category: 'tactics', isRepertoireWhite: true }, 'tactics', ['tactics']],
    ['models', { isModel: true }, 'models', ['models']],
    ['a repertoire that is also a model collection', { isModel: true, isRepertoireBlack: true }, 'repertoire', ['black']],
    ['strategy', { category: 'strategy' }, 'strategy', ['strategy']],
    ['endgames', { category: 'endgames', isModel: true }, 'endgames', ['endgames']],
    ['plain games', {}, null, []],
    ['a yearly archive', { isRepertoireWhite: true, historyYear: 2024 }, 'repertoire', []],
  ])('%s', (_name, flags, category, zones) => {
    expect(training_category_of(of(flags))).toBe(category);
    expect(ZONE_KINDS.filter((kind) => in_zone(kind, of(flags)))).toEqual(zones);
  });
});

it('the active area lists training-enabled collections first; the Library holds the inactive ones', () => {
  const cards = [
    { id: 'a', isActive: true, isTrainingEnabled: false },
    { id: 'b', isActive: false, isTrainingEnabled: true },
    { id: 'c', isActive: true, isTrainingEnabled: true },
    { id: 'd', isActive: undefined as unknown as boolean, isTrainingEnabled: false },
  ];
  const areas = zone_areas(cards);
  expect(areas.active.map((c) => c.id)).toEqual(['c', 'a', 'd']);
  expect(areas.library.map((c) => c.id)).toEqual(['b']);
});

it.each([
  [null, 'white'],
  ['tactics', 'tactics'],
  ['bogus', 'white'],
])('the stored zone %s opens %s', (raw, kind) => {
  expect(stored_zone_kind(raw)).toBe(kind);
});
