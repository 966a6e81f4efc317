// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { install_window_open } from './window_open';

const browser_open = window.open;
const opened_window = {} as Window;

let page_open: ReturnType<typeof vi.fn<Window['open']>>;
let invoke: ReturnType<typeof vi.fn>;
let navigations: string[];

function record_navigation() {
  navigations.push(window.location.pathname + window.location.search);
}

beforeEach(() => {
  window.history.replaceState(null, '', '/start');
  page_open = vi.fn<Window['open']>(() => null);
  window.open = page_open;
  invoke = vi.fn(async () => null);
  vi.stubGlobal('quillmateShell', { invoke });
  navigations = [];
  window.addEventListener('popstate', record_navigation);
  install_window_open(window);
});
afterEach(() => {
  window.removeEventListener('popstate', record_navigation);
  window.open = browser_open;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('window.open in the desktop shell', () => {
  it.each(['https://lichess.org/study', 'HTTP://example.com/'])('sends %s to the default browser', async (address) => {
    expect(window.open(address, '_blank')).toBeNull();
    await Promise.resolve();
    expect(invoke).toHaveBeenCalledWith('open_external', { url: address });
    expect(page_open).not.toHaveBeenCalled();
    expect(window.location.pathname).toBe('/start');
  });

  it("passes a call without an address to the page's own function", () => {
    page_open.mockReturnValue(opened_window);
    expect(window.open()).toBe(opened_window);
    expect(page_open).toHaveBeenCalledWith(undefined, undefined, undefined);
  });

  it.each([
    { address: '/games/12?tab=notes', opens: null, navigates: ['/games/12?tab=notes'] },
    { address: '/games/12', opens: opened_window, navigates: [] },
    { address: '//other.example/x', opens: null, navigates: [] },
    { address: 'mailto:coach@example.com', opens: null, navigates: [] },
    { address: 'blob:https://app.example/1', opens: null, navigates: [] },
  ])('tries $address with the page first; navigates in the page: $navigates', ({ address, opens, navigates }) => {
    page_open.mockReturnValue(opens);
    expect(window.open(address, '_blank', 'noopener')).toBe(opens);
    expect(page_open).toHaveBeenCalledWith(address, '_blank', 'noopener');
    expect(navigations).toEqual(navigates);
    expect(invoke).not.toHaveBeenCalled();
  });

  it("falls back to the page's own function once when the shell cannot open a web address", async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const failure = new Error('not allowed');
    invoke.mockRejectedValue(failure);
    window.open('https://example.com/');
    await vi.waitFor(() => expect(page_open).toHaveBeenCalled());
    expect(page_open.mock.calls).toEqual([['https://example.com/', '_blank', 'noopener,noreferrer']]);
    expect(invoke).toHaveBeenCalledOnce();
    expect(error).toHaveBeenCalledWith("No s'ha pogut obrir l'enllaç extern:", failure);
  });
});
