// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { open_external } from './open_external';

const ADDRESS = 'https://lichess.org/@/someone';

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('open_external', () => {
  it('opens a window without opener or referrer outside the desktop shell', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await open_external(ADDRESS);
    expect(open.mock.calls).toEqual([[ADDRESS, '_blank', 'noopener,noreferrer']]);
  });

  it('leaves the page alone when the desktop shell opens the address', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    const invoke = vi.fn(async () => null);
    vi.stubGlobal('quillmateShell', { invoke });
    await open_external(ADDRESS);
    expect(invoke.mock.calls).toEqual([['open_external', { url: ADDRESS }]]);
    expect(open).not.toHaveBeenCalled();
  });

  it('logs a failure of the desktop shell and opens a window instead', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const failure = new Error('no handler for the address');
    vi.stubGlobal('quillmateShell', { invoke: async () => Promise.reject(failure) });
    await open_external(ADDRESS);
    expect(error).toHaveBeenCalledWith("No s'ha pogut obrir l'enllaç extern:", failure);
    expect(open.mock.calls).toEqual([[ADDRESS, '_blank', 'noopener,noreferrer']]);
  });
});
