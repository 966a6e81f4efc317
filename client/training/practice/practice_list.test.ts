import { describe, expect, test } from 'vitest';
import { build_positions, type CatalogueSource } from './practice_catalogue';
import { fold, goal_stands_out, list_themes, texts_language, theme_text } from './practice_list';
import { engine_think_ms, ENGINE_LEVELS, read_practice_level, read_practice_view } from './practice_settings';

const source: CatalogueSource = {
  themes: [
    { id: 'kq_k', category: 'mates', level: 1, goal: 'win', positions: [{ white: 'Ke1 Qd1', black: 'Ke5' }] },
    { id: 'lucena', category: 'rooks', level: 3, goal: 'win', positions: [{ white: 'Kc8 Pc7 Rd1', black: 'Ke7 Rb2' }, { white: 'Kc8 Pc7 Rd1', black: 'Ke7 Rb2', level: 4 }] },
    { id: 'vancura', category: 'rooks', level: 4, goal: 'draw', positions: [{ white: 'Kc1 Ra8 Pa6', black: 'Kg7 Rf6' }] },
    { id: 'square', category: 'pawns', level: 2, goal: 'win', positions: [{ white: 'Kh1 Pa4', black: 'Kf5' }, { white: 'Kh8 Pc6', black: 'Ka6 Ph5', goal: 'draw' }] },
  ],
};
const positions = build_positions(source);
const texts = {
  lucena: { title: 'Posició de Lucena', hint: 'Construir el pont amb la torre.' },
  vancura: { title: 'Defensa Vančura', hint: 'La torre ataca el peó de costat.' },
};
const shown = (cat: 'all' | 'rooks' | 'mates', level: number, search = '') => list_themes(positions, texts, { cat, level }, search).map((t) => `${t.theme}:${t.shown.map((p) => p.n).join(',')}/${t.total}`);

describe('listing the catalogue', () => {
  test.each([
    ['all', 0, '', ['kq_k:1/1', 'lucena:1,2/2', 'vancura:1/1', 'square:1,2/2']],
    ['rooks', 0, '', ['lucena:1,2/2', 'vancura:1/1']],
    // A theme with no position of the level disappears.
    ['all', 3, '', ['lucena:1/2']],
    ['all', 4, '', ['lucena:2/2', 'vancura:1/1']],
    ['all', 0, '  LUCENA ', ['lucena:1,2/2']],
    // Accents fall away on both sides; the hint counts too.
    ['all', 0, 'vancura', ['vancura:1/1']],
    ['all', 0, 'pont', ['lucena:1,2/2']],
    // A theme without texts is searched by its id.
    ['mates', 0, 'kq', ['kq_k:1/1']],
    ['all', 0, 'nothing like it', []],
  ] as const)('type %s, level %i, search "%s"', (cat, level, search, expected) => expect(shown(cat, level, search)).toEqual(expected));

  test('a card marks a goal other than its theme\'s first shown one', () => {
    const square = list_themes(positions, texts, { cat: 'all', level: 0 }, 'square')[0]!;
    expect(square.shown.map((p) => goal_stands_out(square, p.goal))).toEqual([false, true]);
  });

  test('texts by the UI language, Catalan for the rest, the id when missing', () => {
    expect(['en', 'pt-BR', 'zh_CN', 'ca', 'fr', 'de-CH'].map(texts_language)).toEqual(['en', 'pt', 'zh', 'ca', 'ca', 'ca']);
    expect(theme_text(texts, 'kq_k')).toEqual({ title: 'kq_k', hint: '' });
    expect(fold(' Réti Grünfeld ')).toBe('reti grunfeld');
  });
});

describe('stored settings', () => {
  test.each([
    [null, 8],
    ['3', 3],
    ['1', 1],
    ['0', 8],
    ['9', 8],
    ['2.5', 8],
    ['abc', 8],
  ])('qmPracticeLevel %s reads %i', (stored, level) => expect(read_practice_level(stored)).toBe(level));

  test.each([
    [null, { cat: 'all', level: 0 }],
    ['{"cat":"rooks","level":3}', { cat: 'rooks', level: 3 }],
    ['{"cat":"chess","level":6}', { cat: 'all', level: 0 }],
    ['{"cat":"game","level":"2"}', { cat: 'game', level: 0 }],
    ['not json', { cat: 'all', level: 0 }],
  ])('qmPracticeView %s', (stored, view) => expect(read_practice_view(stored)).toEqual(view));

  test('the engine thinks its level\'s time, never more than a twentieth of its clock', () => {
    const strongest = ENGINE_LEVELS[7]!;
    expect([null, 60_000, 10_000, 500].map((left) => engine_think_ms(strongest, left))).toEqual([1200, 1200, 500, 25]);
  });
});
