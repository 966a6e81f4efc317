// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { load_index_page, run_inline_script } from './testing/index_page';

function theme_colours() {
  return [...document.querySelectorAll('meta[name="theme-color"]')].map((meta) => meta.getAttribute('content'));
}

describe('theme before the first paint', () => {
  beforeEach(() => {
    localStorage.clear();
    load_index_page();
  });
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    { prefs: '{"theme":"dark"}', token: false, system_dark: false, theme: 'dark' },
    { prefs: '{"theme":"light"}', token: true, system_dark: true, theme: 'light' },
    { prefs: '{"theme":"system"}', token: false, system_dark: true, theme: 'dark' },
    { prefs: null, token: false, system_dark: true, theme: 'light' },
    { prefs: '{}', token: true, system_dark: true, theme: 'dark' },
    { prefs: null, token: true, system_dark: false, theme: 'light' },
    { prefs: '{"theme":', token: false, system_dark: false, theme: 'dark' },
  ])('prefs $prefs, token $token, system dark $system_dark → $theme', ({ prefs, token, system_dark, theme }) => {
    if (prefs !== null) localStorage.setItem('ee_prefs', prefs);
    if (token) localStorage.setItem('token', 't');
    vi.stubGlobal('matchMedia', (query: string) => ({ matches: system_dark && query === '(prefers-color-scheme: dark)' }));
    run_inline_script('qm-theme');
    expect(document.documentElement.dataset.theme).toBe(theme);
    const colour = theme === 'dark' ? '#1e293b' : '#ffffff';
    expect(theme_colours()).toEqual([colour, colour]);
  });

  it('falls back to dark when the system setting cannot be read', () => {
    localStorage.setItem('token', 't');
    vi.stubGlobal('matchMedia', undefined);
    run_inline_script('qm-theme');
    expect(document.documentElement.dataset.theme).toBe('dark');
    expect(theme_colours()).toEqual(['#1e293b', '#1e293b']);
  });

  it('is the first script of the page', () => {
    expect(document.querySelector('script')?.id).toBe('qm-theme');
  });
});
