// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { report_client_error } from './client_error_report';

beforeEach(() => {
  localStorage.clear();
  window.history.replaceState(null, '', '/games/7?ply=12#notes');
});
afterEach(() => vi.unstubAllGlobals());

describe('report_client_error', () => {
  it("posts the error to the default server's root, outliving the page", () => {
    localStorage.setItem('localApiBase', 'http://127.0.0.1:3199');
    const fetch = vi.fn(async () => new Response(null, { status: 204 }));
    vi.stubGlobal('fetch', fetch);
    const error = new TypeError('moves is undefined');
    report_client_error(error, '\n    at GameView');

    expect(fetch).toHaveBeenCalledOnce();
    const [address, init] = fetch.mock.calls[0] as unknown as [string, RequestInit];
    expect(address).toBe('http://127.0.0.1:3199/client-errors');
    expect(init).toMatchObject({ method: 'POST', keepalive: true, headers: { 'Content-Type': 'application/json' } });
    expect(JSON.parse(init.body as string)).toEqual({
      url: '/games/7?ply=12',
      message: 'moves is undefined',
      stack: error.stack,
      componentStack: '\n    at GameView',
      ua: navigator.userAgent,
    });
  });

  it('reports thrown values that are not errors', () => {
    const fetch = vi.fn(async () => new Response(null));
    vi.stubGlobal('fetch', fetch);
    report_client_error('plain text', null);
    const body = JSON.parse((fetch.mock.calls[0] as unknown as [string, RequestInit])[1].body as string);
    expect(body).toMatchObject({ message: 'plain text', stack: '', componentStack: '' });
  });

  it.each([
    ['a refused request', async () => Promise.reject(new TypeError('Failed to fetch'))],
    [
      'a failing fetch',
      () => {
        throw new TypeError('keepalive body too large');
      },
    ],
  ])('ignores %s', async (_case, fetch) => {
    vi.stubGlobal('fetch', fetch);
    expect(() => report_client_error(new Error('boom'))).not.toThrow();
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
});
