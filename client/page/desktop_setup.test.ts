// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { desktop_setup } from './desktop_setup';

const page_open = window.open;

beforeEach(() => localStorage.clear());
afterEach(() => {
  window.open = page_open;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function storage_dump() {
  return Object.fromEntries(Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)]));
}

describe('desktop_setup', () => {
  it('does nothing outside the desktop shell', async () => {
    localStorage.setItem('connectionMode', 'cloud');
    localStorage.setItem('token', 't');
    await desktop_setup();
    expect(window.open).toBe(page_open);
    expect(storage_dump()).toEqual({ connectionMode: 'cloud', token: 't' });
  });

  it.each([
    { mode: 'cloud', kept: {} },
    { mode: 'local', kept: { token: 't' } },
  ])('drops connection mode $mode, then starts the local backend', async ({ mode, kept }) => {
    const invoke = vi.fn(async () => 'http://127.0.0.1:3199');
    vi.stubGlobal('quillmateShell', { invoke });
    localStorage.setItem('connectionMode', mode);
    localStorage.setItem('token', 't');
    await desktop_setup();
    expect(window.open).not.toBe(page_open);
    expect(invoke).toHaveBeenCalledWith('ensure_local_backend');
    expect(storage_dump()).toEqual({ ...kept, localApiBase: 'http://127.0.0.1:3199' });
  });

  it('finishes when the local backend fails to start', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.stubGlobal('quillmateShell', { invoke: async () => Promise.reject(new Error('no backend')) });
    await expect(desktop_setup()).resolves.toBeUndefined();
    expect(storage_dump()).toEqual({ localBackendFailed: '1' });
  });
});
