export const TAG_PALETTE = ['#ef4444', '#f59e0b', '#eab308', '#22c55e', '#14b8a6', '#3b82f6', '#8b5cf6', '#ec4899', '#78716c'] as const;

// New tags walk the palette so neighbours in the list differ.
export function next_tag_color(existing_tags: number): string {
  return TAG_PALETTE[existing_tags % TAG_PALETTE.length] ?? TAG_PALETTE[0];
}

function channel(hex: string): number {
  const value = parseInt(hex, 16) / 255;
  return value <= 0.03928 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
}

// Black or white, whichever contrasts more with the chip's colour.
export function chip_text_color(color: string): '#000' | '#fff' {
  const match = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(color.trim());
  if (!match) return '#fff';
  const [, r = '', g = '', b = ''] = match;
  const luminance = 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
  return (luminance + 0.05) / 0.05 > 1.05 / (luminance + 0.05) ? '#000' : '#fff';
}
