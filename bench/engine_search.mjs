// What the engine benches search: four positions for 5 s each, with the game page's three lines; and
// the dialogue and walk they share.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';

const chessops = (file) => import(new URL(`../client/node_modules/chessops/dist/esm/${file}.js`, import.meta.url));
const { Chess } = await chessops('chess');
const { makeSan } = await chessops('san');
const { makeFen } = await chessops('fen');

export const SEARCH_MS = 5000;
export const LINES = 3;
export const POSITIONS = {
  start: 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1',
  'Ruy Lopez': 'r1bq1rk1/2ppbppp/p1n2n2/1p2p3/4P3/1B3N2/PPPP1PPP/RNBQR1K1 w - - 2 8',
  kiwipete: 'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1',
  endgame: '8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1',
};

// Runs inside a page: a bare worker on /sf/stockfish.js searches each position; resolves to nodes/s by name.
export function bare_worker_nps({ positions, ms, lines }) {
  return new Promise((resolve) => {
    const worker = new Worker('/sf/stockfish.js');
    const names = Object.keys(positions);
    const result = {};
    let last = '';
    const next = () => {
      const name = names.shift();
      if (!name) return worker.terminate(), resolve(result);
      worker.onmessage = (event) => {
        const line = String(event.data);
        if (line.includes(' nps ')) last = line;
        if (line.startsWith('bestmove')) {
          result[name] = Number(last.match(/ nps (\d+)/)[1]);
          next();
        }
      };
      worker.postMessage('ucinewgame');
      worker.postMessage(`position fen ${positions[name]}`);
      worker.postMessage(`go movetime ${ms}`);
    };
    worker.onmessage = (event) => String(event.data) === 'readyok' && next();
    worker.postMessage('uci');
    worker.postMessage('setoption name Hash value 16');
    worker.postMessage(`setoption name MultiPV value ${lines}`);
    worker.postMessage('isready');
  });
}

// Over the values that were measured.
export function percentile(all, p) {
  const values = all.filter(Number.isFinite).sort((a, b) => a - b);
  return values[Math.min(values.length - 1, Math.floor((values.length * p) / 100))] ?? NaN;
}

// A seeded walk through the positions the steps pass through.
export function walk(plies) {
  let seed = 777;
  const random = (n) => ((seed = (seed * 1103515245 + 12345) % 2147483648), seed % n);
  const pos = Chess.default();
  const sans = [];
  const fens = [];
  for (let ply = 0; ply < plies; ply++) {
    const moves = [];
    for (const [from, dests] of pos.allDests()) for (const to of dests) moves.push({ from, to });
    // Quiet moves without promotions keep the game going as long as asked.
    const lasting = moves.filter((m) => {
      if (pos.board.get(m.to) || (pos.board.get(m.from)?.role === 'pawn' && (m.to < 8 || m.to >= 56))) return false;
      const next = pos.clone();
      next.play(m);
      return !next.isEnd();
    });
    const move = lasting[random(lasting.length)];
    sans.push(`${ply % 2 === 0 ? `${ply / 2 + 1}.` : ''}${makeSan(pos, move)}`);
    pos.play(move);
    fens.push(makeFen(pos.toSetup()));
  }
  return { pgn: `[White "A"]\n[Black "B"]\n[Result "*"]\n\n${sans.join(' ')} *`, fens };
}

// A UCI dialogue over any line transport: `hear` takes the engine's lines, `until` waits for one.
export function uci_dialogue(write) {
  const waiting = [];
  const hear = (line) => {
    const at = performance.now();
    for (const wait of [...waiting]) if (wait.test(line)) waiting.splice(waiting.indexOf(wait), 1), wait.resolve({ line, at });
  };
  const send = (...lines) => write(lines);
  const until = (test) => new Promise((resolve) => waiting.push({ test, resolve }));
  return { hear, send, until };
}

// Debian's Stockfish through a pipe.
export function native_engine() {
  const child = spawn('/usr/games/stockfish', [], { stdio: ['pipe', 'pipe', 'ignore'] });
  const engine = uci_dialogue((lines) => child.stdin.write(lines.map((l) => `${l}\n`).join('')));
  createInterface({ input: child.stdout }).on('line', engine.hear);
  return { ...engine, quit: () => engine.send('quit') };
}

// Nodes per second at the end of a `ms` search of each position.
export async function engine_nps(engine, positions, ms) {
  const nps = {};
  for (const [name, fen] of Object.entries(positions)) {
    let last = '';
    const done = engine.until((l) => {
      if (l.includes(' nps ')) last = l;
      return l.startsWith('bestmove');
    });
    engine.send('ucinewgame', `position fen ${fen}`, `go movetime ${ms}`);
    await done;
    nps[name] = Number(last.match(/ nps (\d+)/)[1]);
  }
  return nps;
}

// Stepping through `fens` as a board does: stop, wait for the bestmove, search the next; the time from
// "go" to the first line with moves, per step.
export async function engine_steps(engine, fens) {
  const steps = [];
  engine.send(`position fen ${fens[0]}`, 'go infinite');
  for (const fen of fens.slice(1)) {
    const stopped = engine.until((l) => l.startsWith('bestmove'));
    engine.send('stop');
    await stopped;
    const first = engine.until((l) => l.startsWith('info') && l.includes(' pv '));
    const sent = performance.now();
    engine.send(`position fen ${fen}`, 'go infinite');
    steps.push((await first).at - sent);
  }
  const stopped = engine.until((l) => l.startsWith('bestmove'));
  engine.send('stop');
  await stopped;
  return steps;
}
