import { describe, expect, test } from 'vitest';
import type { EngineDescriptor, EngineLine } from './engine_types';
import type { LinePort } from './line_port';
import { probe_engine_options, run_single_search } from './run_single_search';

const START = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';
const WASM: EngineDescriptor = { id: 'wasm', kind: 'wasm', name: 'Stockfish', wsParam: null, options: [], values: {}, limit: { kind: 'infinite' }, color: '#14b8a6' };

function fake() {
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
  return { port, posted, say: (...lines: string[]) => lines.forEach((l) => hear(l)), fail: (m: string) => fail(m), closed: () => closed };
}

function search(engine = fake()) {
  const seen: { lines: EngineLine[]; done: (EngineLine | null)[]; errors: string[] } = { lines: [], done: [], errors: [] };
  const cancel = run_single_search(START, WASM, 'go depth 20', { onLine: (l) => seen.lines.push(l), onDone: (l) => seen.done.push(l), onError: (e) => seen.errors.push(e) }, () => engine.port);
  return { engine, seen, cancel };
}

describe('a single search', () => {
  test('one line, then the last rank-1 line at bestmove; nothing after the end', () => {
    const { engine, seen, cancel } = search();
    engine.say('uciok', 'readyok', 'info depth 5 multipv 1 score cp 20 pv e2e4', 'info depth 5 multipv 2 score cp 10 pv d2d4', 'info depth 6 score cp 25 pv d2d4');
    engine.say('bestmove d2d4', 'bestmove d2d4');
    cancel();
    expect(engine.posted).toEqual(['uci', 'setoption name MultiPV value 1', 'ucinewgame', 'isready', `position fen ${START}`, 'go depth 20']);
    expect(seen.lines.map((l) => l.cp)).toEqual([20, 25]);
    expect(seen.done).toEqual([expect.objectContaining({ cp: 25, uci: ['d2d4'] })]);
    expect(engine.closed()).toBe(1);
  });

  test.each(['bestmove (none)', 'bestmove 0000'])('%s ends with no line', (last) => {
    const { engine, seen } = search();
    engine.say('uciok', 'readyok', 'info depth 5 score cp 0 pv e2e4', last);
    expect(seen.done).toEqual([null]);
  });

  test('an error or a cancel ends it once', () => {
    const failing = search();
    failing.engine.fail('boom');
    failing.engine.say('bestmove e2e4');
    expect(failing.seen).toMatchObject({ errors: ['boom'], done: [] });
    const cancelled = search();
    cancelled.cancel();
    cancelled.engine.say('uciok', 'readyok', 'bestmove e2e4');
    expect(cancelled.seen).toMatchObject({ errors: [], done: [] });
    expect(cancelled.engine.closed()).toBe(1);
  });
});

test('the options probe collects until uciok, or returns what it has by the deadline', async () => {
  const engine = fake();
  const probing = probe_engine_options(() => engine.port, () => {});
  engine.say('id name Stockfish', 'option name Hash type spin default 16 min 1 max 33554432', 'uciok');
  expect(await probing).toEqual([{ name: 'Hash', type: 'spin', default: '16', min: 1, max: 33554432 }]);

  const silent = fake();
  let deadline = () => {};
  const waiting = probe_engine_options(() => silent.port, (_ms, run) => (deadline = run));
  silent.say('option name Ponder type check default false');
  deadline();
  expect(await waiting).toEqual([{ name: 'Ponder', type: 'check', default: 'false' }]);
  expect(await probe_engine_options(() => { throw new Error('no worker'); })).toEqual([]);
});
