// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { apply_theme } from './apply_theme';

// A system dark-mode setting the test can flip.
function fake_system(dark: boolean) {
  const listeners = new Set<() => void>();
  const query = {
    matches: dark,
    addEventListener: (_type: string, listener: () => void) => listeners.add(listener),
    removeEventListener: (_type: string, listener: () => void) => listeners.delete(listener),
  };
  vi.stubGlobal('matchMedia', (text: string) => {
    expect(text).toBe('(prefers-color-scheme: dark)');
    return query;
  });
  return {
    listeners,
    set_dark(value: boolean) {
      query.matches = value;
      listeners.forEach((listener) => listener());
    },
  };
}

const root = document.documentElement;
const shown = () => ({
  theme: root.dataset.theme,
  accent: root.style.getPropertyValue('--accent'),
  bars: [...document.querySelectorAll('meta[name="theme-color"]')].map((meta) => meta.getAttribute('content')),
});

beforeEach(() => {
  document.head.innerHTML = `
    <meta name="theme-color" content="#ffffff" media="(prefers-color-scheme: light)">
    <meta name="theme-color" content="#1e293b" media="(prefers-color-scheme: dark)">`;
  root.removeAttribute('data-theme');
  root.removeAttribute('style');
});
afterEach(() => vi.unstubAllGlobals());

describe('apply_theme', () => {
  it.each([
    { theme: 'dark', palette: 'coral', accent: '251 113 133', bar: '#1e293b' },
    { theme: 'light', palette: 'coral', accent: '225 29 72', bar: '#ffffff' },
    { theme: 'light', palette: 'purple', accent: '37 99 235', bar: '#ffffff' },
    { theme: 'dark', palette: 'toString', accent: '96 165 250', bar: '#1e293b' },
  ] as const)('$theme with palette $palette', ({ theme, palette, accent, bar }) => {
    apply_theme({ theme, colorPalette: palette });
    expect(shown()).toEqual({ theme, accent, bars: [bar, bar] });
  });

  it("gives the bars the page's surface colour", () => {
    document.head.insertAdjacentHTML('beforeend', '<style>:root { --surface: #fafaf9; }</style>');
    apply_theme({ theme: 'light', colorPalette: 'blue' });
    expect(shown().bars).toEqual(['#fafaf9', '#fafaf9']);
  });

  it('follows the system setting live until unsubscribed', () => {
    const system = fake_system(true);
    const stop = apply_theme({ theme: 'system', colorPalette: 'green' });
    expect(shown()).toEqual({ theme: 'dark', accent: '52 211 153', bars: ['#1e293b', '#1e293b'] });

    system.set_dark(false);
    expect(shown()).toEqual({ theme: 'light', accent: '5 150 105', bars: ['#ffffff', '#ffffff'] });

    stop();
    expect(system.listeners.size).toBe(0);
  });

  it('ignores the system setting for a fixed theme', () => {
    const system = fake_system(true);
    apply_theme({ theme: 'light', colorPalette: 'blue' });
    expect(system.listeners.size).toBe(0);
    expect(shown().theme).toBe('light');
  });
});
