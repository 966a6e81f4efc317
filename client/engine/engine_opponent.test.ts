import { describe, expect, test } from 'vitest';
import { engine_opponent } from './engine_opponent';
import type { LinePort } from './line_port';

const FEN = '8/4k3/8/4K3/4P3/8/8/8 w - - 0 1';

function scripted() {
  const posted: string[] = [];
  let hear: (line: string) => void = () => {};
  let fail: (message: string) => void = () => {};
  let closed = 0;
  const port: LinePort = {
    post: (line) => posted.push(line),
    listen: (on_line, on_error) => {
      hear = on_line;
      fail = on_error;
    },
    close: () => (closed += 1),
  };
  const opponent = engine_opponent(() => port);
  return { opponent, posted, say: (...lines: string[]) => lines.forEach((line) => hear(line)), fail: (message: string) => fail(message), closed: () => closed };
}

const settled = async <T>(promise: Promise<T>) => promise.then((value) => ({ value }), (error: Error) => ({ error: error.message }));

describe('the engine opponent', () => {
  test('a request made before readiness waits for it, then gets the next bestmove', async () => {
    const engine = scripted();
    const move = engine.opponent.getMove(FEN, { skill: 25.4, movetimeMs: 20 });
    expect(engine.posted).toEqual(['uci']);
    engine.say('uciok', 'readyok');
    await engine.opponent.ready;
    expect(engine.posted).toEqual(['uci', 'setoption name MultiPV value 1', 'ucinewgame', 'isready', 'setoption name Skill Level value 20', `position fen ${FEN}`, 'go movetime 50']);
    engine.say('info depth 3 score cp 20 pv e5d5', 'bestmove e5d5 ponder e7d7');
    expect(await move).toBe('e5d5');
  });

  test('a stopped search\'s bestmove answers nobody, and the next search waits for it', async () => {
    const engine = scripted();
    engine.say('uciok', 'readyok');
    const first = engine.opponent.getMove(FEN, { skill: 7.6, movetimeMs: 300 });
    engine.opponent.stop();
    expect(await first).toBeNull();
    const second = engine.opponent.getMove(FEN, { skill: -3, movetimeMs: 300 });
    // Nothing is sent while the stopped search still runs.
    expect(engine.posted.slice(4)).toEqual(['setoption name Skill Level value 8', `position fen ${FEN}`, 'go movetime 300', 'stop']);
    engine.say('bestmove e5f5');
    expect(engine.posted.slice(8)).toEqual(['setoption name Skill Level value 0', `position fen ${FEN}`, 'go movetime 300']);
    engine.say('bestmove e5d5');
    expect(await second).toBe('e5d5');
  });

  test('"(none)" is no move', async () => {
    const engine = scripted();
    engine.say('uciok', 'readyok');
    const move = engine.opponent.getMove(FEN, { skill: 0, movetimeMs: 100 });
    engine.say('bestmove (none)');
    expect(await move).toBeNull();
  });

  test('a worker gone fails what waits, what comes later and readiness', async () => {
    const engine = scripted();
    const waiting = engine.opponent.getMove(FEN, { skill: 0, movetimeMs: 100 });
    engine.fail('wasm');
    expect(await settled(waiting)).toEqual({ error: 'Motor no disponible: wasm' });
    expect(await settled(engine.opponent.ready)).toEqual({ error: 'Motor no disponible: wasm' });
    expect(await settled(engine.opponent.getMove(FEN, { skill: 0, movetimeMs: 100 }))).toEqual({ error: 'Motor no disponible' });
    engine.opponent.close();
    expect(engine.closed()).toBe(1);

    const unborn = engine_opponent(() => {
      throw new Error('no worker');
    });
    expect(await settled(unborn.ready)).toEqual({ error: 'Motor no disponible' });
  });

  test('closing drops what waits and ends the worker', async () => {
    const engine = scripted();
    engine.say('uciok', 'readyok');
    const move = engine.opponent.getMove(FEN, { skill: 0, movetimeMs: 100 });
    engine.opponent.close();
    engine.say('bestmove e5d5');
    expect(await move).toBeNull();
    expect(engine.closed()).toBe(1);
  });
});
