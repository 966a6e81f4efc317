import { describe, expect, it } from 'vitest';
import { DEFAULT_VIEW, matches_search, matches_type, parse_view, visible_collections, type CollectionsView } from './collections_filter';
import { a_collection } from './testing_fixtures';

const view = (fields: Partial<CollectionsView> = {}): CollectionsView => ({ ...DEFAULT_VIEW, ...fields });
const names = (list: { name: string }[]) => list.map((c) => c.name);

describe('type filter', () => {
  it.each([
    ['all', {}, true],
    ['reference', { isReference: true }, true],
    ['reference', { isMyGames: true }, false],
    ['repWhite', { isRepertoireWhite: true }, true],
    ['repBlack', { isRepertoireWhite: true }, false],
    ['myGames', { isMyGames: true }, true],
    ['model', { isModel: true }, true],
    ['tactics', { category: 'tactics' as const }, true],
    ['strategy', { category: 'tactics' as const }, false],
  ] as const)('%s against %o → %s', (type, fields, expected) => {
    expect(matches_type(a_collection(fields), type)).toBe(expected);
  });
});

describe('search', () => {
  const c = a_collection({
    name: 'Obertures',
    shortName: 'OBR',
    description: 'Línies de la Ruy López',
    tags: [{ id: 't', name: 'Èxits', color: '#000' }],
  });
  it.each([
    ['ruy', true],
    ['RUY LOPEZ', true],
    ['obr', true],
    ['exits', true],
    ['  ', true],
    ['siciliana', false],
  ])('%j → %s', (query, expected) => {
    expect(matches_search(c, query)).toBe(expected);
  });
});

describe('visible collections', () => {
  const list = [
    a_collection({ id: 'a', name: 'Zeta' }),
    a_collection({ id: 'b', name: 'Élan', isReference: true, isActive: false }),
    a_collection({ id: 'c', name: 'alpha', isStarred: true }),
    a_collection({ id: 'd', name: 'Beta', isRepertoireWhite: true, tags: [{ id: 't1', name: 'Main', color: '#fff' }] }),
    // A plain collection has no zone, so a stale inactive flag does not hide it.
    a_collection({ id: 'e', name: 'Echo', isActive: false }),
  ];

  it.each([
    ['default: active only, starred first, then by name', view(), ['alpha', 'Beta', 'Echo', 'Zeta']],
    ['library only', view({ active: false, library: true }), ['Élan']],
    ['both zones, accents sort with their letter', view({ library: true }), ['alpha', 'Beta', 'Echo', 'Élan', 'Zeta']],
    ['neither zone', view({ active: false }), []],
    ['by tag', view({ tagId: 't1' }), ['Beta']],
    ['by type', view({ type: 'repWhite' }), ['Beta']],
    ['search inside the library', view({ library: true, search: 'elan' }), ['Élan']],
  ])('%s', (_, shown, expected) => {
    expect(names(visible_collections(list, shown, 'en'))).toEqual(expected);
  });

  it('orders names by the language given', () => {
    const spanish = [a_collection({ name: 'ñandú' }), a_collection({ name: 'oso' }), a_collection({ name: 'nube' })];
    expect(names(visible_collections(spanish, view(), 'es'))).toEqual(['nube', 'ñandú', 'oso']);
  });
});

describe('stored view', () => {
  it.each([
    ['nothing stored', null, DEFAULT_VIEW],
    ['unreadable', '{oops', DEFAULT_VIEW],
    ['complete', '{"search":"ruy","type":"model","active":false,"library":true,"tagId":"9"}', view({ search: 'ruy', type: 'model', active: false, library: true, tagId: '9' })],
    ['an unknown type is dropped, the rest kept', '{"type":"openings","search":"x"}', view({ search: 'x' })],
    ['wrongly typed fields fall back', '{"active":"yes","tagId":4}', DEFAULT_VIEW],
  ])('%s', (_, raw, expected) => {
    expect(parse_view(raw)).toEqual(expected);
  });
});
