import { expect, test } from 'vitest';
import { fetch_cloud_eval } from './cloud_eval';

const answer = (status: number, body: unknown) => (async () => new Response(JSON.stringify(body), { status })) as unknown as typeof fetch;

test('an evaluation, none known, and a failure', async () => {
  const found = { depth: 40, pvs: [{ cp: 18, moves: 'e2e4 e7e5' }, { mate: -2, moves: 'd2d4' }, { moves: 7 }] };
  expect(await fetch_cloud_eval('fen', answer(200, found))).toEqual({
    depth: 40,
    pvs: [
      { cp: 18, mate: null, moves: ['e2e4', 'e7e5'] },
      { cp: null, mate: -2, moves: ['d2d4'] },
      { cp: null, mate: null, moves: [] },
    ],
  });
  expect(await fetch_cloud_eval('fen', answer(404, {}))).toBeNull();
  await expect(fetch_cloud_eval('fen', answer(429, {}))).rejects.toThrow('429');
});
