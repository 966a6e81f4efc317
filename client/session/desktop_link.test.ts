import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../platform/api_error';
import { challenge_of, claim_at, make_verifier, run_desktop_link, type Claim } from './desktop_link';

function clock() {
  let now = 0;
  return { now: () => now, sleep: async (ms: number) => void (now += ms) };
}

describe('desktop link', () => {
  it('makes an unpadded Base64url verifier and its hexadecimal SHA-256 challenge', async () => {
    const verifier = make_verifier();
    expect(verifier).toMatch(/^[A-Za-z0-9_-]{43}$/);
    // SHA-256 of "abc".
    expect(await challenge_of('abc')).toBe('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
  });

  it('claims every 2 s, ignores network failures, and ends with the token', async () => {
    const claim = vi
      .fn<Claim>()
      .mockResolvedValueOnce('pending')
      .mockRejectedValueOnce(new TypeError('Failed to fetch'))
      .mockResolvedValueOnce({ token: 'cloud-t' });
    const time = clock();
    const outcome = await run_desktop_link('v', { claim, ...time, current: () => true });
    expect(outcome).toEqual({ token: 'cloud-t' });
    expect(claim).toHaveBeenCalledTimes(3);
    expect(time.now()).toBe(6_000);
  });

  it('stops at a refusal with its message', async () => {
    const claim = vi.fn<Claim>().mockRejectedValue(new ApiError(410, 'The request expired.'));
    expect(await run_desktop_link('v', { claim, ...clock(), current: () => true })).toEqual({ error: 'The request expired.' });
  });

  it('gives up after 10 minutes of waiting for approval', async () => {
    const claim = vi.fn<Claim>().mockResolvedValue('pending');
    expect(await run_desktop_link('v', { claim, ...clock(), current: () => true })).toBe('timeout');
    expect(claim).toHaveBeenCalledTimes(300);
  });

  it('a cancel stops the loop before the next claim', async () => {
    let live = true;
    const claim = vi.fn<Claim>(async () => {
      live = false;
      return 'pending';
    });
    expect(await run_desktop_link('v', { claim, ...clock(), current: () => live })).toBe('cancelled');
    expect(claim).toHaveBeenCalledOnce();
  });

  it.each([
    [202, {}, 'pending'],
    [200, { token: 't' }, { token: 't' }],
  ])('reads a claim answered %i', async (status, body, expected) => {
    const fetch_ = vi.fn(async () => new Response(status === 202 ? null : JSON.stringify(body), { status }));
    expect(await claim_at('https://cloud.example/', fetch_)('v')).toEqual(expected);
    expect(fetch_).toHaveBeenCalledWith('https://cloud.example/api/auth/desktop-link/claim', expect.objectContaining({ method: 'POST' }));
  });

  it('a refused claim raises the server\'s message and code', async () => {
    const fetch_ = async () => new Response(JSON.stringify({ error: 'Unknown request.', code: 'not_found' }), { status: 404 });
    await expect(claim_at('https://c', fetch_)('v')).rejects.toMatchObject({ status: 404, message: 'Unknown request.', code: 'not_found' });
  });
});
