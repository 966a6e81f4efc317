// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import en from '../../i18n/catalogue/en.json';
import { switch_language } from '../../i18n/i18n';
import { PreferencesProvider } from '../../preferences/preferences_context';
import { diagram_pieces } from './board_diagram';
import { CataloguePanel } from './catalogue_panel';
import { build_positions } from './practice_catalogue';
import type { PracticeView } from './practice_settings';

const positions = build_positions({
  themes: [
    { id: 'kq_k', category: 'mates', level: 1, goal: 'win', positions: [{ white: 'Ke1 Qd1', black: 'Ke5' }] },
    { id: 'square', category: 'pawns', level: 2, goal: 'win', positions: [{ white: 'Kh1 Pa4', black: 'Kf5' }, { white: 'Kh8 Pc6', black: 'Ka6 Ph5', goal: 'draw', side: 'b' }] },
  ],
});
const texts = { square: { title: 'The rule of the square', hint: 'Draw the square from the pawn.' } };

function show(view: PracticeView = { cat: 'all', level: 0 }) {
  const calls = { view: vi.fn(), level: vi.fn(), choose: vi.fn() };
  render(
    <MantineProvider>
      <PreferencesProvider>
        <CataloguePanel positions={positions} texts={texts} view={view} level={8} on_view={calls.view} on_level={calls.level} on_choose={calls.choose} />
      </PreferencesProvider>
    </MantineProvider>,
  );
  return calls;
}

beforeAll(() => switch_language('en'));
beforeEach(() => {
  localStorage.clear();
  vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('the catalogue', () => {
  it('lists each theme with its count and cards from the user\'s side, the odd goal marked; a card starts its position', () => {
    const calls = show();
    const square = screen.getByRole('region', { name: 'The rule of the square' });
    expect(square.textContent).toContain(`${en.practice.cat_pawns} · 2 positions`);
    expect(square.querySelector('[data-position="square-2"]')?.textContent).toContain(`${en.practice.youPlayBlack} · ${en.practice.goal_draw}`);
    expect(square.querySelector('[data-position="square-2"] [data-marked]')).not.toBeNull();
    expect(square.querySelector('[data-position="square-1"] [data-marked]')).toBeNull();
    // Seen by Black, White's king on h8 stands in the bottom-left corner.
    expect(square.querySelector('[data-position="square-2"] .practice-diagram')?.getAttribute('data-orientation')).toBe('black');
    expect(diagram_pieces(positions[2]!.fen, 'black')).toContainEqual({ color: 'w', role: 'k', x: 0, y: 7 });
    // A theme without texts goes by its id, and has no hint to show.
    expect(screen.getByRole('region', { name: 'kq_k' }).querySelector('button[aria-pressed]')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: en.practice.hint }));
    screen.getByText(texts.square.hint);
    fireEvent.click(square.querySelector('[data-position="square-2"]')!);
    expect(calls.choose).toHaveBeenCalledWith(positions[2]);
  });

  it('hands every filter change on, and says when nothing matches', () => {
    const calls = show({ cat: 'all', level: 2 });
    expect(screen.queryByRole('region', { name: 'kq_k' })).toBeNull();
    fireEvent.click(screen.getByText(en.practice.cat_rooks));
    expect(calls.view).toHaveBeenLastCalledWith({ cat: 'rooks', level: 2 });
    fireEvent.click(screen.getByText(en.practice.level_all));
    expect(calls.view).toHaveBeenLastCalledWith({ cat: 'all', level: 0 });
    fireEvent.change(screen.getByRole('textbox', { name: en.practice.search }), { target: { value: 'Lucena' } });
    screen.getByText(en.practice.noMatch);
  });
});
