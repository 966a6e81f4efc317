// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { SETTINGS_SECTIONS, settings_section, shown_sections } from './settings_sections';

describe('settings sections', () => {
  it('this computer and updates exist only in the desktop program; an unknown or hidden name opens the first', () => {
    const browser = shown_sections(false).map((section) => section.id);
    expect(browser).not.toContain('computer');
    expect(browser).not.toContain('updates');
    expect(shown_sections(true)).toEqual(SETTINGS_SECTIONS);
    expect(settings_section('updates', shown_sections(false)).id).toBe('general');
    expect(settings_section('updates', shown_sections(true)).id).toBe('updates');
    expect(settings_section(null, shown_sections(true)).id).toBe('general');
  });
});
