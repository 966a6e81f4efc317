import { describe, expect, it } from 'vitest';
import { accent_shades, app_theme } from './mantine_theme';

describe('app_theme', () => {
  it('puts each theme accent where its scheme reads the primary colour', () => {
    const shades = accent_shades('classic');
    expect(shades[6]).toBe('#b45309');
    expect(shades[4]).toBe('#fbbf24');
    expect(shades).toHaveLength(10);
  });

  it.each([
    ['coral', '#e11d48'],
    ['no-such-palette', '#2563eb'],
    ['', '#2563eb'],
  ])('palette %j gives the accent %s', (palette, light_accent) => {
    expect(app_theme(palette).colors!.accent![6]).toBe(light_accent);
  });
});
