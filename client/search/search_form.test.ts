import { describe, expect, it } from 'vitest';
import { can_search, EMPTY_FORM, page_count, parse_search_state, search_query, type GameSearchForm } from './search_form';

const form = (fields: Partial<GameSearchForm>): GameSearchForm => ({ ...EMPTY_FORM, ...fields });

describe('game search form', () => {
  it.each<[string, Partial<GameSearchForm>, boolean]>([
    ['nothing set', {}, false],
    ['only the reference', { scope: 'all' }, false],
    ['only a colour', { color: 'white' }, false],
    ['blank player', { player: '   ' }, false],
    ['a player', { player: 'Tal' }, true],
    ['a result', { result: '0-1' }, true],
    ['a year', { yearTo: '1990' }, true],
    ['an ECO code', { eco: 'B' }, true],
    ['annotated only', { annotated: true }, true],
  ])('%s: may search = %s', (_, fields, allowed) => {
    expect(can_search(form(fields))).toBe(allowed);
  });

  it.each<[Partial<GameSearchForm>, number, string]>([
    [{ player: 'Tal' }, 1, 'player=Tal&scope=mine&page=1&limit=50'],
    [{ player: ' Tal ', color: 'any', annotated: false, scope: 'mine' }, 2, 'player=Tal&scope=mine&page=2&limit=50'],
    [{ opponent: 'Botvinnik', color: 'black', annotated: true, scope: 'all' }, 1, 'opponent=Botvinnik&color=black&annotated=1&scope=all&page=1&limit=50'],
    [{ result: '1/2-1/2', yearFrom: '1960', yearTo: '1961', eco: 'B9', event: 'World Ch' }, 3, 'result=1%2F2-1%2F2&yearFrom=1960&yearTo=1961&event=World+Ch&eco=B9&scope=mine&page=3&limit=50'],
  ])('query of %j, page %i', (fields, page, query) => {
    expect(search_query(form(fields), page)).toBe(query);
  });

  it.each([
    [0, 1],
    [1, 1],
    [50, 1],
    [51, 2],
    [10000, 200],
  ])('%i games make %i pages', (total, pages) => {
    expect(page_count(total)).toBe(pages);
  });

  it.each<[string, string | null, ReturnType<typeof parse_search_state>]>([
    ['nothing stored', null, { form: EMPTY_FORM, applied: null }],
    ['not JSON', '{oops', { form: EMPTY_FORM, applied: null }],
    ['a list', '[1]', { form: EMPTY_FORM, applied: null }],
    [
      'missing and wrong fields take the defaults',
      JSON.stringify({ form: { player: 'Tal', color: 'purple', annotated: 'yes', yearFrom: '19a60x', eco: 'b90x' }, applied: { player: 'Tal', result: '1-0' } }),
      { form: form({ player: 'Tal', yearFrom: '1960', eco: 'B90' }), applied: form({ player: 'Tal', result: '1-0' }) },
    ],
    ['an applied form with nothing to search', JSON.stringify({ form: { scope: 'all' }, applied: { scope: 'all' } }), { form: form({ scope: 'all' }), applied: null }],
  ])('stored state: %s', (_, text, state) => {
    expect(parse_search_state(text)).toEqual(state);
  });
});
