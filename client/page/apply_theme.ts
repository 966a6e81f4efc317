import { is_palette, PALETTES } from './palettes';

export type ThemeChoice = 'light' | 'dark' | 'system';

const DARK_QUERY = '(prefers-color-scheme: dark)';
// Surface colours of the page's own style sheet, for when it is not there to ask.
const SURFACE = { dark: '#1e293b', light: '#ffffff' };

function paint(theme: 'light' | 'dark', palette: string): void {
  const root = document.documentElement;
  root.dataset.theme = theme;
  root.style.setProperty('--accent', PALETTES[is_palette(palette) ? palette : 'blue'][theme]);
  // The browser's and the system's bars take the colour of the page's surface.
  const surface = getComputedStyle(root).getPropertyValue('--surface').trim() || SURFACE[theme];
  for (const meta of document.querySelectorAll('meta[name="theme-color"]')) meta.setAttribute('content', surface);
}

// Applies the theme preferences; with "system" the page follows the system setting until the
// returned function is called.
export function apply_theme(prefs: { theme: ThemeChoice; colorPalette: string }): () => void {
  if (prefs.theme !== 'system') {
    paint(prefs.theme, prefs.colorPalette);
    return () => {};
  }
  const query = window.matchMedia(DARK_QUERY);
  const follow = () => paint(query.matches ? 'dark' : 'light', prefs.colorPalette);
  follow();
  query.addEventListener('change', follow);
  return () => query.removeEventListener('change', follow);
}
