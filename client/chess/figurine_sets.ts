import type { FigurineSet } from '../preferences/preferences';

const SOLID: Record<string, string> = { '♔': '♚', '♕': '♛', '♖': '♜', '♗': '♝', '♘': '♞' };

// Plain text keeps the outline figurines; on screen the solid sets draw the filled ones.
export function figurines_on_screen(text: string, set: FigurineSet): string {
  if (set.endsWith('-outline')) return text;
  return text.replace(/[♔♕♖♗♘]/g, (glyph) => SOLID[glyph] ?? glyph);
}

// The typeface each set draws its figurines with.
export const FIGURINE_FONTS: Record<FigurineSet, string> = {
  serif: "'DejaVu Serif', 'Noto Serif', Georgia, serif",
  'serif-outline': "'DejaVu Serif', 'Noto Serif', Georgia, serif",
  sans: "'DejaVu Sans', 'Noto Sans', system-ui, sans-serif",
  'sans-outline': "'DejaVu Sans', 'Noto Sans', system-ui, sans-serif",
  noto: "'Noto Sans Symbols 2', 'Noto Sans Symbols', 'Segoe UI Symbol', sans-serif",
  'noto-outline': "'Noto Sans Symbols 2', 'Noto Sans Symbols', 'Segoe UI Symbol', sans-serif",
};
