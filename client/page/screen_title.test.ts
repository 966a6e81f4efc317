// @vitest-environment jsdom
import { afterEach, expect, it, vi } from 'vitest';
import { set_screen_title } from './screen_title';

afterEach(() => vi.unstubAllGlobals());

it.each([
  ['Openings', 'Openings — Quillmate'],
  ['', 'Quillmate'],
  [undefined, 'Quillmate'],
])('title %s → %s, also on the desktop window', async (title, shown) => {
  const invoke = vi.fn(async () => Promise.reject(new Error('command set_window_title not found')));
  vi.stubGlobal('quillmateShell', { invoke });
  set_screen_title(title);
  expect(document.title).toBe(shown);
  expect(invoke).toHaveBeenCalledWith('set_window_title', { title: shown });
  // The refusal must not surface as an unhandled rejection.
  await new Promise((resolve) => setTimeout(resolve, 0));
});

it('sets only the page title outside the desktop shell', () => {
  set_screen_title('Players');
  expect(document.title).toBe('Players — Quillmate');
});
