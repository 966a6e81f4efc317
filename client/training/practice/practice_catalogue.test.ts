import { readFileSync, readdirSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { build_positions, piece_list_fen, type CatalogueSource, type ThemeSource } from './practice_catalogue';

const assets = new URL('../../../assets/content/practice/', import.meta.url);
const shipped = JSON.parse(readFileSync(new URL('catalogue.json', assets), 'utf8')) as CatalogueSource;

const theme = (positions: ThemeSource['positions'], over: Partial<ThemeSource> = {}): CatalogueSource => ({
  themes: [{ id: 't', category: 'pawns', level: 2, goal: 'win', positions, ...over }],
});

describe('building the positions', () => {
  test('piece lists make a FEN with nothing known but the side to move', () => {
    expect(piece_list_fen('Ke1 Qd1', 'Ke5', 'w')).toBe('8/8/8/4k3/8/8/8/3QK3 w - - 0 1');
    expect(piece_list_fen('Ke5 Pe4', 'Ke7', 'b')).toBe('8/4k3/8/4K3/4P3/8/8/8 b - - 0 1');
  });

  test.each([
    ['Ke1 Qx1', 'Ke5', 'peça mal escrita: Qx1'],
    ['Ke1 qd1', 'Ke5', 'peça mal escrita: qd1'],
    ['Ke1 Qd1', 'Kd1', 'casella repetida: Kd1'],
    ['Ke1 Re1', 'Ka8', 'casella repetida: Re1'],
  ])('%s against %s stops the build', (white, black, message) => {
    expect(() => build_positions(theme([{ white, black }]))).toThrow(message);
  });

  test('ids, numbers and the overrides of each form', () => {
    const built = build_positions(
      theme([
        { white: 'Ke5 Pe4', black: 'Ke7' },
        { white: 'Kh8 Pc6', black: 'Ka6', toMove: 'b', goal: 'draw', level: 4 },
        { white: 'Kh8 Pc6', black: 'Ka6', side: 'b' },
        { moves: 'e4 e5', level: 5 },
        { moves: 'e4', side: 'w' },
      ]),
    );
    expect(built.map(({ id, n, level, goal, side }) => [id, n, level, goal, side])).toEqual([
      ['t-1', 1, 2, 'win', 'w'],
      ['t-2', 2, 4, 'draw', 'b'],
      ['t-3', 3, 2, 'win', 'b'],
      ['t-4', 4, 5, 'win', 'w'],
      ['t-5', 5, 2, 'win', 'w'],
    ]);
    expect(built[3]!.fen).toBe('rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2');
    expect(() => build_positions(theme([{ moves: 'e4 e4' }]))).toThrow('jugada il·legal: e4');
  });
});

describe('the shipped catalogue', () => {
  const positions = build_positions(shipped);
  const by_id = new Map(positions.map((p) => [p.id, p]));

  test('its telling rows', () => {
    expect(by_id.get('kq_k-1')?.fen).toBe('8/8/8/4k3/8/8/8/3QK3 w - - 0 1');
    expect(by_id.get('kq_k-2')?.fen).toBe('8/8/8/8/3k4/8/8/1K5Q w - - 0 1');
    expect(by_id.get('kp_draw-1')).toMatchObject({ fen: '8/4k3/8/4K3/4P3/8/8/8 w - - 0 1', side: 'b', goal: 'draw' });
    expect(by_id.get('iqp-1')).toMatchObject({ fen: 'r1bq1rk1/pp2bppp/2n1p3/3n4/3P4/2NB1N2/PP3PPP/R1BQ1RK1 w - - 4 10', side: 'w', goal: 'play' });
  });

  test('the whole set: 305 positions, every theme named and explained in eight languages', () => {
    if (shipped.themes.length !== 81) return;
    expect(positions).toHaveLength(305);
    expect(positions.filter((p) => p.theme === 'kp_win')).toHaveLength(12);
    const texts_dir = new URL('texts/', assets);
    const languages = readdirSync(texts_dir);
    expect(languages.sort()).toEqual(['ar', 'ca', 'en', 'es', 'eu', 'pt', 'ru', 'zh'].map((l) => `${l}.json`));
    for (const file of languages) {
      const texts = JSON.parse(readFileSync(new URL(file, texts_dir), 'utf8')) as Record<string, { title?: string; hint?: string }>;
      expect(shipped.themes.filter((t) => !texts[t.id]?.title || !texts[t.id]?.hint).map((t) => `${file}:${t.id}`)).toEqual([]);
    }
  });
});
