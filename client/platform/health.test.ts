import { describe, expect, it } from 'vitest';
import { health_ok } from './health';

const answering = (response: Response) => (async () => response) as unknown as typeof fetch;

describe('health check', () => {
  it('counts only the JSON answer of a server', async () => {
    const cases: [string, typeof fetch, boolean][] = [
      ['JSON ok', answering(Response.json({ ok: true })), true],
      ['HTML page with 200', answering(new Response('<!doctype html><title>Quillmate</title>', { headers: { 'Content-Type': 'text/html' } })), false],
      ['JSON without ok', answering(Response.json({ status: 'up' })), false],
      ['error status', answering(Response.json({ ok: true }, { status: 503 })), false],
      ['no answer', (async () => Promise.reject(new TypeError('network'))) as unknown as typeof fetch, false],
    ];
    for (const [what, fetch_, expected] of cases) expect([what, await health_ok(fetch_, 'https://cloud.example')]).toEqual([what, expected]);
  });
});
