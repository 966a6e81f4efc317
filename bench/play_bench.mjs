// Practice against the engine, in Chromium, against a running server: node play_bench.mjs BASE_URL
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { createRequire } from 'node:module';
import { api_caller } from './api_call.mjs';

const require = createRequire(new URL('../client/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const [base] = process.argv.slice(2);
const call = api_caller(base);
const REPLIES = 20;
// The level's skill and move time, as the screen sends them.
const LEVELS = { 1: { skill: 0, ms: 100 }, 4: { skill: 7, ms: 300 }, 8: { skill: 20, ms: 1200 } };
// A position the engine opens: it plays White, the user Black.
const POSITION = 'kp_draw-1';
const POSITION_FEN = '8/4k3/8/4K3/4P3/8/8/8 w - - 0 1';

function percentile(all, p) {
  const values = all.filter(Number.isFinite).sort((a, b) => a - b);
  return values[Math.min(values.length - 1, Math.floor((values.length * p) / 100))] ?? NaN;
}
const fmt = (ms) => `${ms.toFixed(1)} ms`;
const progress = (text) => process.stderr.write(`${text}\n`);

// Debian's Stockfish through a pipe, asked as the page asks its worker.
async function native_replies() {
  const child = spawn('/usr/games/stockfish', [], { stdio: ['pipe', 'pipe', 'ignore'] });
  const waiting = [];
  createInterface({ input: child.stdout }).on('line', (line) => {
    const at = performance.now();
    for (const wait of [...waiting]) if (wait.test(line)) waiting.splice(waiting.indexOf(wait), 1), wait.resolve(at);
  });
  const send = (...lines) => child.stdin.write(lines.map((l) => `${l}\n`).join(''));
  const until = (test) => new Promise((resolve) => waiting.push({ test, resolve }));
  send('uci');
  await until((l) => l === 'uciok');
  send('setoption name Threads value 1', 'setoption name Hash value 16', 'setoption name MultiPV value 1', 'ucinewgame', 'isready');
  await until((l) => l === 'readyok');
  const out = {};
  for (const [level, { skill, ms }] of Object.entries(LEVELS)) {
    out[level] = [];
    for (let i = 0; i < REPLIES; i++) {
      const done = until((l) => l.startsWith('bestmove'));
      const sent = performance.now();
      send(`setoption name Skill Level value ${skill}`, `position fen ${POSITION_FEN}`, `go movetime ${ms}`);
      out[level].push((await done) - sent);
    }
  }
  send('quit');
  return out;
}

// Every line the page's workers say or are told, with its time; and when the game's ply count changes.
function watch_page() {
  window.__engine_lines = [];
  window.__engine_posts = [];
  window.__plies = [];
  const Original = window.Worker;
  window.Worker = class extends Original {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', (event) => window.__engine_lines.push([performance.now(), String(event.data)]));
      const post = this.postMessage.bind(this);
      this.postMessage = (line, ...rest) => {
        window.__engine_posts.push([performance.now(), String(line)]);
        post(line, ...rest);
      };
    }
  };
  new MutationObserver(() => {
    const ply = document.querySelector('.practice-screen')?.getAttribute('data-ply') ?? null;
    if (window.__plies.at(-1)?.[1] !== ply) window.__plies.push([performance.now(), ply]);
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-ply'] });
}

const nat = await native_replies();
progress('native done');

await call('POST', '/auth/register', { name: 'Bench', email: 'play@example.com', password: 'bench-pass', website: '', lang: 'en' });
const { token } = await call('POST', '/auth/login', { login: 'play@example.com', password: 'bench-pass' });
await call('PATCH', '/auth/profile', { onboardingPending: false }, token);

const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const context = await browser.newContext({ baseURL: base, viewport: { width: 1400, height: 900 } });
await context.addInitScript((value) => localStorage.setItem('token', value), token);
await context.addInitScript(watch_page);
const page = await context.newPage();

// The first visit fills the cache; the next ones are timed from the navigation's start.
const diagrams = page.locator('.practice-diagram');
await page.goto('/play');
await diagrams.first().waitFor({ timeout: 60_000 });
await page.waitForFunction(() => window.__engine_lines.some(([, l]) => l === 'readyok'), null, { timeout: 60_000 });
const ready = [];
const painted = [];
for (let i = 0; i < 5; i++) {
  await page.goto('/play');
  await page.waitForFunction(() => window.__engine_lines.some(([, l]) => l === 'readyok'), null, { timeout: 60_000 });
  ready.push(await page.evaluate(() => window.__engine_lines.find(([, l]) => l === 'readyok')[0]));
  // Opened: every diagram in the page and the frame after them drawn.
  painted.push(
    await page.evaluate(
      () =>
        new Promise((resolve) => {
          const check = () => (document.querySelector('.practice-diagram') ? requestAnimationFrame(() => resolve(performance.now())) : requestAnimationFrame(check));
          check();
        }),
    ),
  );
}
const count = await diagrams.count();
progress('opening done');

// From a game back to the catalogue: all its diagrams drawn again, the data already there.
const back = [];
for (let i = 0; i < 5; i++) {
  await page.goto(`/play?pos=${POSITION}`);
  await page.getByRole('button', { name: 'Resign' }).click();
  back.push(
    await page.evaluate(
      (n) =>
        new Promise((resolve) => {
          const button = [...document.querySelectorAll('button')].find((b) => b.textContent?.includes('Back to the catalogue'));
          const t0 = performance.now();
          button.click();
          const check = () => (document.querySelectorAll('.practice-diagram').length === n ? requestAnimationFrame(() => resolve(performance.now() - t0)) : requestAnimationFrame(check));
          requestAnimationFrame(check);
        }),
      count,
    ),
  );
}
progress('catalogue done');

// The engine's first move of a position: from "go" to the move on the board, again after each "Try again".
const replies = {};
for (const level of Object.keys(LEVELS)) {
  await page.evaluate((n) => localStorage.setItem('qmPracticeLevel', n), level);
  await page.goto(`/play?pos=${POSITION}`);
  replies[level] = [];
  for (let i = 0; i < REPLIES; i++) {
    // The i-th game's first move: the page's ply count turning 1 for the (i + 1)-th time.
    await page.waitForFunction((n) => window.__plies.filter(([, ply]) => ply === '1').length > n, i, { timeout: 30_000 });
    replies[level].push(
      await page.evaluate((n) => {
        const moved = window.__plies.filter(([, ply]) => ply === '1')[n][0];
        const go = window.__engine_posts.findLast(([at, line]) => at <= moved && line.startsWith('go'))[0];
        return moved - go;
      }, i),
    );
    await page.getByRole('button', { name: 'Resign' }).click();
    await page.getByRole('button', { name: 'Try again' }).click();
  }
  progress(`level ${level} done`);
}
await browser.close();

console.log(`practice replies over ${REPLIES} moves, from "go" to the move on the board (Debian's Stockfish: go to bestmove, same skill and movetime):`);
for (const [level, { ms }] of Object.entries(LEVELS)) {
  const p95 = percentile(replies[level], 95);
  console.log(
    `  level ${level} (${ms} ms): median ${fmt(percentile(replies[level], 50))}, p95 ${fmt(p95)} = movetime + ${fmt(p95 - ms)} (target + 50 ms); native p95 ${fmt(percentile(nat[level], 95))}`,
  );
}
console.log(`engine ready after /play opens, files cached: median ${fmt(percentile(ready, 50))}, worst ${fmt(Math.max(...ready))} (target under 1000 ms)`);
console.log(`catalogue of ${count} diagrams, first paint after /play opens: median ${fmt(percentile(painted, 50))}`);
console.log(`  back from a game, all ${count} diagrams drawn: median ${fmt(percentile(back, 50))}, worst ${fmt(Math.max(...back))} (target under 300 ms)`);
