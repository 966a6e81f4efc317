import { describe, expect, test } from 'vitest';
import { EngineConnection, type ConnectionInput } from './engine_connection';
import type { EngineCommands } from './engine_commands';
import type { EngineState } from './engine_types';
import type { LinePort } from './line_port';

const START = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';
const E4 = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1';
const E4E5 = 'rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2';
const NF3 = 'rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2';

const commands = (lines: number): EngineCommands => ({
  setoptions: [`setoption name MultiPV value ${lines}`],
  go: 'go infinite',
  key: `MultiPV ${lines}`,
});

// A worker that answers only when told and keeps talking after "stop", as a busy engine does.
function fake_engine() {
  const posted: string[] = [];
  let hear: (line: string) => void = () => {};
  let fail: (message: string) => void = () => {};
  let opened = 0;
  let closed = 0;
  const port: LinePort = {
    post: (line) => posted.push(line),
    listen: (on_line, on_error) => {
      hear = on_line;
      fail = on_error;
    },
    close: () => (closed += 1),
  };
  const states: EngineState[] = [];
  const open = (input: ConnectionInput) =>
    new EngineConnection(
      input,
      () => {
        opened += 1;
        return port;
      },
      (state) => states.push(state),
    );
  return {
    posted,
    states,
    open,
    say: (...lines: string[]) => lines.forEach((line) => hear(line)),
    fail: (message: string) => fail(message),
    counts: () => ({ opened, closed }),
    // The commands since the last call.
    take: () => posted.splice(0),
  };
}

async function ready_engine(fen = START, lines = 3) {
  const engine = fake_engine();
  const connection = engine.open({ fen, enabled: true, commands: commands(lines) });
  engine.say('id name Stockfish 19', 'option name MultiPV type spin default 1 min 1 max 500', 'option name MultiPV type spin default 9', 'uciok', 'readyok');
  return { engine, connection };
}

describe('the engine dialogue', () => {
  test('starting: uci, the settings, one new game, ready, then the position and go', async () => {
    const { engine, connection } = await ready_engine();
    expect(engine.take()).toEqual(['uci', 'setoption name MultiPV value 3', 'ucinewgame', 'isready', `position fen ${START}`, 'go infinite']);
    expect(connection.state).toMatchObject({ ready: true, thinking: true, engineName: 'Stockfish 19', options: [{ name: 'MultiPV', max: 500 }] });
    engine.say('info depth 12 multipv 2 score cp 20 pv d2d4', 'info depth 12 multipv 1 score cp 30 pv e2e4', 'info depth 13 multipv 1 score cp 31 pv e2e4 e7e5');
    expect(connection.state.lines.map((l) => [l.multipv, l.depth, l.cp])).toEqual([
      [1, 13, 31],
      [2, 12, 20],
    ]);
    expect(connection.state.depth).toBe(13);
  });

  test('quick steps: stop at each, lines of stopped searches dropped, only the last position searched', async () => {
    const { engine, connection } = await ready_engine();
    engine.take();
    engine.say('info depth 20 score cp 30 pv e2e4');
    for (const fen of [E4, E4E5, NF3]) connection.update({ fen, enabled: true, commands: commands(3) });
    expect(engine.take()).toEqual(['stop', 'stop', 'stop']);
    expect(connection.state.lines).toEqual([]);
    // The old search goes on talking: White's +0.30 must not show as the new side's score.
    engine.say('info depth 20 score cp 30 pv e2e4');
    expect(connection.state.lines).toEqual([]);
    engine.say('bestmove e2e4');
    expect(engine.take()).toEqual([`position fen ${NF3}`, 'go infinite']);
    engine.say('info depth 5 score cp -40 pv b8c6');
    expect(connection.state).toMatchObject({ fen: NF3, lines: [{ cp: 40, san: ['Nc6'] }] });
    expect(connection.state.thinking).toBe(true);
  });

  test('off then on before the stale bestmove leaves one search, on the position shown', async () => {
    const { engine, connection } = await ready_engine();
    engine.take();
    connection.update({ fen: START, enabled: false, commands: commands(3) });
    expect(connection.state).toMatchObject({ enabled: false, thinking: false, lines: [] });
    connection.update({ fen: E4, enabled: true, commands: commands(3) });
    expect(engine.take().filter((line) => line.startsWith('go') || line.startsWith('position'))).toEqual([]);
    engine.say('info depth 30 score cp 25 pv e2e4', 'bestmove e2e4');
    expect(engine.take()).toEqual([`position fen ${E4}`, 'go infinite']);
    expect(engine.counts().opened).toBe(1);
    // Off with no search to wait for: no go is left running and nothing starts later.
    connection.update({ fen: E4, enabled: false, commands: commands(3) });
    engine.say('bestmove e7e5');
    expect(engine.take()).toEqual(['stop']);
    expect(connection.state.thinking).toBe(false);
  });

  test('MultiPV 5 → 2 is sent before the next position; the extra lines go', async () => {
    const { engine, connection } = await ready_engine(START, 5);
    engine.say(...[1, 2, 3, 4, 5].map((n) => `info depth 10 multipv ${n} score cp ${n} pv e2e4`));
    engine.take();
    connection.update({ fen: START, enabled: true, commands: commands(2) });
    engine.say('info depth 11 multipv 4 score cp 9 pv e2e4', 'bestmove e2e4');
    expect(engine.take()).toEqual(['stop', 'setoption name MultiPV value 2', `position fen ${START}`, 'go infinite']);
    engine.say('info depth 1 multipv 1 score cp 1 pv e2e4', 'info depth 1 multipv 2 score cp 1 pv d2d4');
    expect(connection.state.lines.map((l) => l.multipv)).toEqual([1, 2]);
  });

  test('a bounded search ends thinking and keeps its lines', async () => {
    const { engine, connection } = await ready_engine();
    engine.say('info depth 20 score cp 30 pv e2e4', 'bestmove e2e4');
    expect(connection.state).toMatchObject({ thinking: false, lines: [{ cp: 30 }] });
  });

  test('a worker error shows and ends thinking; off and on again starts a new worker', async () => {
    const { engine, connection } = await ready_engine();
    engine.fail('memory access out of bounds');
    expect(connection.state).toMatchObject({ error: { kind: 'engine', message: 'memory access out of bounds' }, thinking: false, enabled: true });
    connection.update({ fen: START, enabled: false, commands: commands(3) });
    expect(connection.state.error).toBeNull();
    expect(engine.counts()).toEqual({ opened: 1, closed: 1 });
    engine.take();
    connection.update({ fen: START, enabled: true, commands: commands(3) });
    expect(engine.take()).toEqual(['uci']);
    expect(engine.counts().opened).toBe(2);
  });

  test('a worker that cannot be made leaves the slot with the load error', () => {
    const connection = new EngineConnection(
      { fen: START, enabled: true, commands: commands(3) },
      () => {
        throw new Error('no workers here');
      },
      () => {},
    );
    expect(connection.state.error).toEqual({ kind: 'load' });
  });
});
