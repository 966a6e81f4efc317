// The engine socket against Debian's Stockfish through a pipe: node --experimental-websocket engine_socket_bench.mjs BASE_URL
import { api_caller } from './api_call.mjs';
import { engine_nps, engine_steps, native_engine, percentile, POSITIONS, SEARCH_MS, uci_dialogue, walk } from './engine_search.mjs';

const [base] = process.argv.slice(2);
const STEPS = 50;
const SOCKETS = 20;
const call = api_caller(base);
const fmt = (ms) => `${ms.toFixed(1)} ms`;
const progress = (text) => process.stderr.write(`${text}\n`);

await call('POST', '/auth/register', { name: 'Bench', email: 'sockets@example.com', password: 'bench-pass', website: '', lang: 'en' });
const { token } = await call('POST', '/auth/login', { login: 'sockets@example.com', password: 'bench-pass' });
const { engines } = await call('GET', '/engines', undefined, token);
const engine_id = `local:${engines[0].id}`;

// The computer's own Stockfish through the local server's socket.
async function socket_engine() {
  const url = `${base.replace(/^http/, 'ws')}/api/engine/ws?token=${encodeURIComponent(token)}&engine=${encodeURIComponent(engine_id)}`;
  const ws = new WebSocket(url);
  const engine = uci_dialogue((lines) => lines.forEach((l) => ws.send(l)));
  ws.onmessage = (event) => engine.hear(String(event.data));
  await new Promise((resolve, reject) => {
    ws.onopen = resolve;
    ws.onclose = (event) => reject(new Error(`socket closed ${event.code} ${event.reason}`));
  });
  ws.onclose = null;
  engine.send('uci');
  await engine.until((l) => l === 'uciok');
  return { ...engine, close: () => ws.close() };
}

async function ready(engine, threads) {
  engine.send(`setoption name Threads value ${threads}`, 'setoption name Hash value 16', 'setoption name MultiPV value 1', 'isready');
  await engine.until((l) => l === 'readyok');
}

const fens = walk(STEPS + 1).fens;
const figures = {};
for (const [name, open] of [['socket', socket_engine], ['native', async () => {
  const sf = native_engine();
  sf.send('uci');
  await sf.until((l) => l === 'uciok');
  return { ...sf, close: sf.quit };
}]]) {
  const engine = await open();
  await ready(engine, 1);
  const steps = await engine_steps(engine, fens);
  const nps = {};
  for (const threads of [1, 2]) {
    await ready(engine, threads);
    nps[threads] = await engine_nps(engine, POSITIONS, SEARCH_MS);
  }
  engine.close();
  figures[name] = { steps, nps };
  progress(`${name} done`);
}

// Short calls' times, idle and with the sockets searching.
async function call_times(n) {
  const times = { health: [], me: [] };
  for (let i = 0; i < n; i++) {
    for (const [what, path, auth] of [['health', '/api/health', false], ['me', '/api/auth/me', true]]) {
      const t0 = performance.now();
      const r = await fetch(new URL(path, base), { headers: auth ? { Authorization: `Bearer ${token}` } : {} });
      await r.arrayBuffer();
      times[what].push(performance.now() - t0);
    }
  }
  return times;
}
const idle = await call_times(300);
const busy_engines = [];
for (let i = 0; i < SOCKETS; i++) {
  const engine = await socket_engine();
  await ready(engine, 1);
  engine.send(`position fen ${fens[i]}`, 'go infinite');
  busy_engines.push(engine);
}
const busy = await call_times(300);
for (const engine of busy_engines) engine.close();
progress('load done');

console.log(`engine socket (the computer's Stockfish through the local server) beside Debian's Stockfish through a pipe:`);
for (const [name, { steps }] of Object.entries(figures))
  console.log(`  ${name.padEnd(6)} first line after "go" over ${STEPS} steps: median ${fmt(percentile(steps, 50))}, p95 ${fmt(percentile(steps, 95))} (target: socket median under 50 ms)`);
console.log(`nodes per second at ${SEARCH_MS / 1000} s (target: socket within 5 % of native):`);
for (const threads of [1, 2]) {
  const total = (name) => Object.values(figures[name].nps[threads]).reduce((a, b) => a + b, 0);
  const rows = Object.keys(POSITIONS).map((p) => `${p} ${(figures.socket.nps[threads][p] / 1000).toFixed(0)}k/${(figures.native.nps[threads][p] / 1000).toFixed(0)}k`);
  console.log(`  Threads ${threads}: socket/native ${((100 * total('socket')) / total('native')).toFixed(1)} % (${rows.join(', ')})`);
}
for (const what of ['health', 'me'])
  console.log(
    `/api/${what === 'me' ? 'auth/me' : 'health'} p99: idle ${fmt(percentile(idle[what], 99))}, with ${SOCKETS} sockets searching ${fmt(percentile(busy[what], 99))} (target within 2x of idle)`,
  );
