import { describe, expect, it, vi } from 'vitest';
import worker_source from '../public/sw.js?raw';

type Listener = (event: unknown) => void;

// Runs the worker script against a fake worker scope and network.
function start_worker(network: (request: Request) => Promise<Response>) {
  const listeners = new Map<string, Listener>();
  const scope = {
    addEventListener: (type: string, listener: Listener) => listeners.set(type, listener),
    skipWaiting: vi.fn(),
    clients: { claim: vi.fn(async () => {}) },
  };
  new Function('self', 'fetch', worker_source)(scope, network);
  return {
    // The answer the worker gives, or null when it leaves the request to the browser.
    fetch(mode: RequestMode): Promise<Response> | null {
      let answer: Promise<Response> | null = null;
      const request = { mode, url: 'https://app.example/games/1' } as Request;
      listeners.get('fetch')!({ request, respondWith: (response: Promise<Response>) => (answer = response) });
      return answer;
    },
  };
}

describe('offline fallback worker', () => {
  it.each(['cors', 'no-cors', 'same-origin'] as const)('leaves %s requests to the browser', (mode) => {
    const network = vi.fn(async () => new Response('data'));
    expect(start_worker(network).fetch(mode)).toBeNull();
    expect(network).not.toHaveBeenCalled();
  });

  it('answers a navigation from the network while it works', async () => {
    const worker = start_worker(async () => new Response('<p>page</p>'));
    expect(await (await worker.fetch('navigate'))!.text()).toBe('<p>page</p>');
  });

  it('answers a failed navigation with the offline page', async () => {
    const worker = start_worker(async () => {
      throw new TypeError('Failed to fetch');
    });
    const answer = (await worker.fetch('navigate'))!;
    expect(answer.headers.get('Content-Type')).toMatch(/^text\/html/);
    const page = await answer.text();
    expect(page).toContain('<meta name="theme-color" content="#0f1115"');
    expect(page).toContain('background: #0f1115');
    expect(page).toContain('<title>Quillmate</title>');
    expect(page).toContain('<h1>Quillmate</h1>');
    expect(page).toContain('No hi ha connexió. Torna-ho a provar quan recuperis Internet.');
    expect(page).toMatch(/<button[^>]*onclick="location\.reload\(\)"[^>]*>Torna-ho a provar<\/button>/);
  });
});
