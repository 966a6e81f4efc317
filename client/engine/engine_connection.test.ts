import { describe, expect, test } from 'vitest';
import { EngineConnection, type ConnectionInput } from './engine_connection';
import type { EngineCommands } from './engine_commands';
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

// Workers that answer only when told and keep talking after "stop", as a busy engine does.
function fake_engines(max_engines = 2) {
  const ports: ReturnType<typeof fake_port>[] = [];
  let closed = 0;
  function fake_port() {
    const posted: string[] = [];
    let hear: (line: string) => void = () => {};
    let fail: (message: string) => void = () => {};
    const port: LinePort = {
      post: (line) => posted.push(line),
      listen: (on_line, on_error) => {
        hear = on_line;
        fail = on_error;
      },
      close: () => (closed += 1),
    };
    return {
      port,
      say: (...lines: string[]) => lines.forEach((line) => hear(line)),
      fail: (message: string) => fail(message),
      // The commands since the last call.
      take: () => posted.splice(0),
    };
  }
  const open = (input: ConnectionInput) =>
    new EngineConnection(
      input,
      () => {
        const made = fake_port();
        ports.push(made);
        return made.port;
      },
      () => {},
      max_engines,
    );
  return { ports, open, counts: () => ({ opened: ports.length, closed }) };
}

const START_UP = ['id name Stockfish 19', 'option name MultiPV type spin default 1 min 1 max 500', 'option name MultiPV type spin default 9', 'uciok', 'readyok'];

async function ready_engine(fen = START, lines = 3, max_engines = 2) {
  const engines = fake_engines(max_engines);
  const connection = engines.open({ fen, enabled: true, commands: commands(lines) });
  engines.ports[0]!.say(...START_UP);
  return { engines, engine: engines.ports[0]!, connection };
}

// Both engines started: the first searching the position after 1.e4, the second idle.
async function two_engines() {
  const { engines, engine, connection } = await ready_engine();
  connection.update({ fen: E4, enabled: true, commands: commands(3) });
  engine.say('bestmove e2e4');
  engines.ports[1]!.say(...START_UP);
  engines.ports.forEach((port) => port.take());
  return { connection, first: engine, second: engines.ports[1]!, engines };
}

const searches = (...lines: string[]) => lines.filter((line) => line.startsWith('position') || line.startsWith('go'));

describe('the engine dialogue', () => {
  test('positions passing under a held key are not searched; the last one is, once the key is up', async () => {
    const { engine, connection } = await ready_engine(START, 3, 1);
    engine.take();
    connection.update({ fen: E4, enabled: true, held: true, commands: commands(3) });
    engine.say('bestmove e2e4');
    connection.update({ fen: E4E5, enabled: true, held: true, commands: commands(3) });
    expect(searches(...engine.take())).toEqual([]);
    expect(connection.state).toMatchObject({ fen: E4E5, thinking: false, lines: [] });
    connection.update({ fen: E4E5, enabled: true, held: false, commands: commands(3) });
    expect(searches(...engine.take())).toEqual([`position fen ${E4E5}`, 'go infinite']);
  });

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

  // Whichever engine is free first takes the last position; the ones passed over are never searched.
  test.each([
    ['one engine', 1, false],
    ['the stopped engine ends first', 2, false],
    ['the new engine is ready first', 2, true],
  ])('quick steps, %s: stop at each, lines of stopped searches dropped, only the last position searched', async (_, max_engines, spare_first) => {
    const { engines, engine, connection } = await ready_engine(START, 3, max_engines);
    engine.take();
    engine.say('info depth 20 score cp 30 pv e2e4');
    for (const fen of [E4, E4E5, NF3]) connection.update({ fen, enabled: true, commands: commands(3) });
    expect(engine.take()).toEqual(['stop', 'stop', 'stop']);
    expect(engines.counts().opened).toBe(max_engines);
    expect(connection.state.lines).toEqual([]);
    // The old search goes on talking: White's +0.30 must not show as the new side's score.
    engine.say('info depth 20 score cp 30 pv e2e4');
    expect(connection.state.lines).toEqual([]);
    const spare = engines.ports[1];
    if (spare_first) spare?.say(...START_UP);
    engine.say('bestmove e2e4');
    spare?.say(...START_UP);
    const posted = engines.ports.map((port) => searches(...port.take()));
    expect(posted.flat()).toEqual([`position fen ${NF3}`, 'go infinite']);
    const searching = engines.ports[posted.findIndex((lines) => lines.length > 0)]!;
    engine.say('info depth 21 score cp 30 pv e2e4');
    searching.say('info depth 5 score cp -40 pv b8c6');
    expect(connection.state).toMatchObject({ fen: NF3, thinking: true, lines: [{ cp: 40, san: ['Nc6'] }] });
  });

  test('with an idle engine a step starts at once, and the engines take turns', async () => {
    const { connection, first, second } = await two_engines();
    connection.update({ fen: E4E5, enabled: true, commands: commands(3) });
    expect(first.take()).toEqual(['stop']);
    expect(second.take()).toEqual([`position fen ${E4E5}`, 'go infinite']);
    second.say('info depth 1 score cp 20 pv g1f3');
    first.say('info depth 30 score cp -25 pv e7e5');
    expect(connection.state).toMatchObject({ fen: E4E5, lines: [{ cp: 20 }] });
    // The stopped search's end changes nothing.
    first.say('bestmove e7e5');
    expect(connection.state).toMatchObject({ thinking: true, lines: [{ cp: 20 }] });
    connection.update({ fen: NF3, enabled: true, commands: commands(3) });
    expect(second.take()).toEqual(['stop']);
    expect(first.take()).toEqual([`position fen ${NF3}`, 'go infinite']);
  });

  test('off then on before the stale bestmove leaves one search, on the position shown', async () => {
    const { engines, engine, connection } = await ready_engine();
    engine.take();
    connection.update({ fen: START, enabled: false, commands: commands(3) });
    expect(connection.state).toMatchObject({ enabled: false, thinking: false, lines: [] });
    connection.update({ fen: E4, enabled: true, commands: commands(3) });
    expect(searches(...engine.take())).toEqual([]);
    engine.say('info depth 30 score cp 25 pv e2e4', 'bestmove e2e4');
    engines.ports[1]?.say(...START_UP);
    expect(engine.take()).toEqual([`position fen ${E4}`, 'go infinite']);
    expect(searches(...(engines.ports[1]?.take() ?? []))).toEqual([]);
    // Off with no search to wait for: no go is left running and nothing starts later.
    connection.update({ fen: E4, enabled: false, commands: commands(3) });
    engine.say('bestmove e7e5');
    expect(engine.take()).toEqual(['stop']);
    expect(connection.state.thinking).toBe(false);
  });

  test('MultiPV 5 → 2 is sent before the next position; the extra lines go', async () => {
    const { engine, connection } = await ready_engine(START, 5, 1);
    engine.say(...[1, 2, 3, 4, 5].map((n) => `info depth 10 multipv ${n} score cp ${n} pv e2e4`));
    engine.take();
    connection.update({ fen: START, enabled: true, commands: commands(2) });
    engine.say('info depth 11 multipv 4 score cp 9 pv e2e4', 'bestmove e2e4');
    expect(engine.take()).toEqual(['stop', 'setoption name MultiPV value 2', `position fen ${START}`, 'go infinite']);
    engine.say('info depth 1 multipv 1 score cp 1 pv e2e4', 'info depth 1 multipv 2 score cp 1 pv d2d4');
    expect(connection.state.lines.map((l) => l.multipv)).toEqual([1, 2]);
  });

  test('each engine gets new settings before its next search', async () => {
    const { connection, first, second } = await two_engines();
    connection.update({ fen: E4, enabled: true, commands: commands(2) });
    expect(second.take()).toEqual(['setoption name MultiPV value 2', `position fen ${E4}`, 'go infinite']);
    first.say('bestmove e7e5');
    connection.update({ fen: E4E5, enabled: true, commands: commands(2) });
    expect(first.take()).toEqual(['stop', 'setoption name MultiPV value 2', `position fen ${E4E5}`, 'go infinite']);
  });

  test('a bounded search ends thinking and keeps its lines', async () => {
    const { engine, connection } = await ready_engine();
    engine.say('info depth 20 score cp 30 pv e2e4', 'bestmove e2e4');
    expect(connection.state).toMatchObject({ thinking: false, lines: [{ cp: 30 }] });
  });

  test('a worker error shows and ends thinking; off and on again starts new workers', async () => {
    const { connection, first, engines } = await two_engines();
    first.fail('memory access out of bounds');
    expect(connection.state).toMatchObject({ error: { kind: 'engine', message: 'memory access out of bounds' }, thinking: false, enabled: true });
    connection.update({ fen: E4, enabled: false, commands: commands(3) });
    expect(connection.state.error).toBeNull();
    expect(engines.counts()).toEqual({ opened: 2, closed: 2 });
    connection.update({ fen: E4, enabled: true, commands: commands(3) });
    expect(engines.ports[2]!.take()).toEqual(['uci']);
    expect(engines.counts().opened).toBe(3);
  });

  test('a worker that cannot be made leaves the slot with the load error; a second one only waits', async () => {
    const connection = new EngineConnection(
      { fen: START, enabled: true, commands: commands(3) },
      () => {
        throw new Error('no workers here');
      },
      () => {},
    );
    expect(connection.state.error).toEqual({ kind: 'load' });

    const ports: LinePort[] = [];
    const hear: ((line: string) => void)[] = [];
    const posted: string[] = [];
    const limited = new EngineConnection(
      { fen: START, enabled: true, commands: commands(3) },
      () => {
        if (ports.length > 0) throw new Error('no memory for another');
        const port: LinePort = { post: (line) => posted.push(line), listen: (on_line) => hear.push(on_line), close: () => {} };
        ports.push(port);
        return port;
      },
      () => {},
      2,
    );
    START_UP.forEach((line) => hear[0]!(line));
    limited.update({ fen: E4, enabled: true, commands: commands(3) });
    expect(limited.state.error).toBeNull();
    hear[0]!('bestmove e2e4');
    expect(posted.slice(-2)).toEqual([`position fen ${E4}`, 'go infinite']);
  });
});
