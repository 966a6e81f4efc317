import { createTheme, type MantineColorsTuple, type MantineThemeOverride } from '@mantine/core';
import { is_palette, PALETTES, type PaletteName } from '../../page/palettes';

type Rgb = [number, number, number];

const rgb = (triplet: string): Rgb => triplet.split(' ').map(Number) as Rgb;
const mix = (a: Rgb, b: Rgb, share_of_b: number): Rgb => a.map((v, i) => Math.round(v + (b[i]! - v) * share_of_b)) as Rgb;
const hex = (c: Rgb) => `#${c.map((v) => v.toString(16).padStart(2, '0')).join('')}`;

const WHITE: Rgb = [255, 255, 255];
const BLACK: Rgb = [0, 0, 0];

// Ten shades around the palette's two accents: the dark theme's accent at 4 and the light
// theme's at 6, which are the shades each scheme uses as its primary colour.
export function accent_shades(palette: PaletteName): MantineColorsTuple {
  const light = rgb(PALETTES[palette].light);
  const dark = rgb(PALETTES[palette].dark);
  return [
    mix(dark, WHITE, 0.9),
    mix(dark, WHITE, 0.75),
    mix(dark, WHITE, 0.5),
    mix(dark, WHITE, 0.25),
    dark,
    mix(dark, light, 0.5),
    light,
    mix(light, BLACK, 0.15),
    mix(light, BLACK, 0.3),
    mix(light, BLACK, 0.45),
  ].map(hex) as unknown as MantineColorsTuple;
}

// Slate greys for the dark scheme, the same the page paints before the scripts load.
const SLATE: MantineColorsTuple = ['#e2e8f0', '#cbd5e1', '#94a3b8', '#64748b', '#475569', '#334155', '#1e293b', '#0f172a', '#0b1120', '#020617'];

// The one source of colours, spacing, type and radii; unknown palettes are blue.
export function app_theme(palette: string): MantineThemeOverride {
  return createTheme({
    primaryColor: 'accent',
    primaryShade: { light: 6, dark: 4 },
    colors: { accent: accent_shades(is_palette(palette) ? palette : 'blue'), dark: SLATE },
    fontFamily: "system-ui, -apple-system, 'Segoe UI', Roboto, 'Noto Sans', 'Noto Sans Arabic', sans-serif",
    defaultRadius: 'md',
    cursorType: 'pointer',
    components: {
      Tooltip: { defaultProps: { openDelay: 400, withArrow: true, events: { hover: true, focus: true, touch: false } } },
      Modal: { defaultProps: { centered: true } },
      Menu: { defaultProps: { shadow: 'md', withinPortal: true } },
    },
  });
}
