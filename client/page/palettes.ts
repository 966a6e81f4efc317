// Accent colours of the colour palettes, as "R G B" triplets for the light and the dark theme.
export const PALETTES = {
  classic: { light: '180 83 9', dark: '251 191 36' },
  blue: { light: '37 99 235', dark: '96 165 250' },
  green: { light: '5 150 105', dark: '52 211 153' },
  wood: { light: '154 52 18', dark: '251 146 60' },
  coral: { light: '225 29 72', dark: '251 113 133' },
  slate: { light: '71 85 105', dark: '148 163 184' },
} as const;

export type PaletteName = keyof typeof PALETTES;

export function is_palette(name: unknown): name is PaletteName {
  return typeof name === 'string' && Object.hasOwn(PALETTES, name);
}
