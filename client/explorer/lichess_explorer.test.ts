import { describe, expect, it, vi } from 'vitest';
import { START_FEN } from '../chess/position_key';
import { fetch_lichess } from './lichess_explorer';

const reply = (status: number, body: unknown) => vi.fn(async () => new Response(JSON.stringify(body), { status })) as unknown as typeof fetch;

describe('fetch_lichess', () => {
  it('asks for the FEN with 15 moves and no games, and reads the moves', async () => {
    const moves = [{ san: 'e4', uci: 'e2e4', white: 5, draws: 3, black: 2, averageRating: 2100 }];
    const fetch_ = reply(200, { white: 5, draws: 3, black: 2, moves, topGames: [] });
    expect(await fetch_lichess(START_FEN, fetch_)).toEqual({ white: 5, draws: 3, black: 2, moves });
    expect(vi.mocked(fetch_).mock.calls[0]![0]).toBe(
      'https://explorer.lichess.ovh/lichess?fen=rnbqkbnr%2Fpppppppp%2F8%2F8%2F8%2F8%2FPPPPPPPP%2FRNBQKBNR%20w%20KQkq%20-%200%201&moves=15&topGames=0&recentGames=0',
    );
  });

  it.each([
    ['a refusal', reply(429, {})],
    ['an answer without moves', reply(200, { error: 'x' })],
    ['no network', vi.fn(async () => Promise.reject(new TypeError('offline'))) as unknown as typeof fetch],
  ])('fails on %s', async (_, fetch_) => {
    await expect(fetch_lichess(START_FEN, fetch_)).rejects.toThrow();
  });
});
