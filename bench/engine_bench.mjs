// Drives the browser engine against a running server: node engine_bench.mjs BASE_URL
import { createRequire } from 'node:module';
import { bare_worker_nps, engine_nps, engine_steps, LINES, native_engine, percentile, POSITIONS, SEARCH_MS, walk } from './engine_search.mjs';
import { api_caller } from './api_call.mjs';

const require = createRequire(new URL('../client/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const [base] = process.argv.slice(2);
const STEPS = 50;

const call = api_caller(base);

const fmt = (ms) => `${ms.toFixed(1)} ms`;
const knps = (nps) => `${(nps / 1000).toFixed(0)}k nodes/s`;

async function native_figures(fens) {
  const sf = native_engine();
  sf.send('uci');
  await sf.until((l) => l === 'uciok');
  sf.send('setoption name Threads value 1', 'setoption name Hash value 16', `setoption name MultiPV value ${LINES}`, 'isready');
  await sf.until((l) => l === 'readyok');
  const nps = await engine_nps(sf, POSITIONS, SEARCH_MS);
  const steps = await engine_steps(sf, fens.slice(0, STEPS + 1));
  sf.quit();
  return { nps, steps };
}

// Every line any engine worker of the page says or is told, with its time and the worker's number.
function listen_to_workers() {
  window.__engine_lines = [];
  window.__engine_posts = [];
  const Original = window.Worker;
  let made = 0;
  window.Worker = class extends Original {
    constructor(...args) {
      super(...args);
      const n = made++;
      this.addEventListener('message', (event) => window.__engine_lines.push([performance.now(), String(event.data), n]));
      const post = this.postMessage.bind(this);
      this.postMessage = (line, ...rest) => {
        window.__engine_posts.push([performance.now(), String(line), n]);
        post(line, ...rest);
      };
    }
  };
}

// The nps of the line at or after 5 s of the search under way.
async function nps_after_5s(page) {
  const line = await page.waitForFunction(
    (ms) => {
      const lines = window.__engine_lines;
      const found = lines.find(([, l]) => l.startsWith('info') && Number(l.match(/ time (\d+)/)?.[1]) >= ms && l.includes(' nps '));
      return found?.[1];
    },
    SEARCH_MS,
    { timeout: 60_000, polling: 100 },
  );
  return Number((await line.jsonValue()).match(/ nps (\d+)/)[1]);
}

const progress = (text) => process.stderr.write(`${text}\n`);
const nat = await native_figures(walk(STEPS + 1).fens);
progress('native done');

await call('POST', '/auth/register', { name: 'Bench', email: 'engine@example.com', password: 'bench-pass', website: '', lang: 'en' });
const { token } = await call('POST', '/auth/login', { login: 'engine@example.com', password: 'bench-pass' });
await call('PATCH', '/auth/profile', { onboardingPending: false }, token);
const collection = await call('POST', '/collections', { name: 'Bench' }, token);
const games = {};
for (const [name, fen] of Object.entries(POSITIONS))
  games[name] = (await call('POST', `/collections/${collection.id}/import-one`, { pgn: `[SetUp "1"]\n[FEN "${fen}"]\n[Result "*"]\n\n*` }, token)).gameId;
const walked = walk(STEPS + 1);
const long_game = (await call('POST', `/collections/${collection.id}/import-one`, { pgn: walked.pgn }, token)).gameId;

const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const context = await browser.newContext({ baseURL: base, viewport: { width: 1400, height: 900 } });
await context.addInitScript((value) => localStorage.setItem('token', value), token);
await context.addInitScript(listen_to_workers);
const page = await context.newPage();

// A bare worker on a page of the same origin with nothing else running.
await page.goto('/sf/Copying.txt');
const bare = await page.evaluate(bare_worker_nps, { positions: POSITIONS, ms: SEARCH_MS, lines: LINES });

progress('bare worker done');

// The game page's own worker, engine view placed so it starts with the page.
await page.evaluate(() => localStorage.setItem('qmGamePanels', JSON.stringify({ right: 'engine' })));
const in_page = {};
for (const [name, id] of Object.entries(games)) {
  await page.goto(`/games/${id}`);
  in_page[name] = await nps_after_5s(page);
}

progress('page worker done');

// Steps through the long game with the engine on: key down to the new position's first line drawn.
await page.goto(`/games/${long_game}`);
await page.locator('.engine-slot .engine-line').first().waitFor({ timeout: 60_000 });
const steps = [];
for (let i = 0; i < STEPS; i++) {
  steps.push(
    await page.evaluate(
      () =>
        new Promise((resolve) => {
          const before = document.querySelector('.engine-slot')?.dataset.fen;
          const there = () => {
            const slot = document.querySelector('.engine-slot');
            return slot && slot.dataset.fen !== before && slot.querySelector('.engine-line');
          };
          // Drawn: the page holds the line when the task that put it there ends, and that frame paints it.
          let drawn;
          const observer = new MutationObserver(() => drawn === undefined && there() && (drawn = performance.now() - t0));
          observer.observe(document.body, { subtree: true, childList: true, attributes: true });
          const t0 = performance.now();
          window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
          const check = () => {
            if (there()) {
              observer.disconnect();
              const polled = performance.now() - t0;
              const bestmove = window.__engine_lines.find(([at, line]) => at >= t0 && line.startsWith('bestmove'));
              // Where the time went: the page telling the engine, the engine's first line, drawing it.
              const go = window.__engine_posts.find(([at, line]) => at >= t0 && line.startsWith('go'));
              const first = go && window.__engine_lines.find(([at, line, n]) => at >= go[0] && n === go[2] && line.startsWith('info') && line.includes(' pv '));
              drawn ??= polled;
              resolve({ drawn, polled, stopped: bestmove ? bestmove[0] - t0 : NaN, told: go ? go[0] - t0 : NaN, heard: first ? first[0] - go[0] : NaN, searched: first ? Number(first[1].match(/ time (\d+)/)?.[1]) : NaN, shown: first ? t0 + drawn - first[0] : NaN });
            }
            else if (performance.now() - t0 > 10_000) resolve({ before, now: document.querySelector('.engine-slot')?.dataset.fen, lines: window.__engine_lines.slice(-5) });
            else requestAnimationFrame(check);
          };
          requestAnimationFrame(check);
        }),
    ),
  );
}

if (steps.some((s) => s.drawn === undefined)) { console.log(JSON.stringify(steps.filter((s) => s.drawn === undefined).slice(0, 2), null, 1)); process.exit(1); }
progress('steps done');

// Switch-on to first line, the engine's files already in the cache.
await page.evaluate(() => localStorage.removeItem('qmGamePanels'));
await page.goto(`/games/${games.start}`);
await page.locator('button[aria-label="Engine"]').waitFor();
const switch_on = await page.evaluate(
  () =>
    new Promise((resolve) => {
      const button = document.querySelector('button[aria-label="Engine"]');
      const t0 = performance.now();
      button.click();
      const check = () => (document.querySelector('.engine-slot .engine-line') ? resolve(performance.now() - t0) : requestAnimationFrame(check));
      requestAnimationFrame(check);
    }),
);
await browser.close();

console.log(`nodes/s at ${SEARCH_MS / 1000} s, one thread, Hash 16, MultiPV ${LINES}:`);
console.log('  position        game page worker   bare worker        native');
let totals = { page: 0, bare: 0, native: 0 };
for (const name of Object.keys(POSITIONS)) {
  totals = { page: totals.page + in_page[name], bare: totals.bare + bare[name], native: totals.native + nat.nps[name] };
  console.log(`  ${name.padEnd(15)} ${knps(in_page[name]).padEnd(18)} ${knps(bare[name]).padEnd(18)} ${knps(nat.nps[name])}`);
}
console.log(`  ${'total'.padEnd(15)} ${knps(totals.page).padEnd(18)} ${knps(totals.bare).padEnd(18)} ${knps(totals.native)}`);
console.log(`  Chromium / native: ${((100 * totals.bare) / totals.native).toFixed(0)} %; page worker / bare worker: ${((100 * totals.page) / totals.bare).toFixed(1)} %`);
const drawn = steps.map((s) => s.drawn);
const stopped = steps.map((s) => s.stopped);
console.log(`step to first line drawn over ${STEPS} steps: median ${fmt(percentile(drawn, 50))}, p95 ${fmt(percentile(drawn, 95))}`);
console.log(`  the stopped search's bestmove came: median ${fmt(percentile(stopped, 50))}, p95 ${fmt(percentile(stopped, 95))}`);
for (const [what, key] of [
  ['seen by polling at each frame (a frame later when the poll runs before the drawing)', 'polled'],
  ["the new search's go sent", 'told'],
  ['its first line heard after go', 'heard'],
  ['  the search time that line gives', 'searched'],
  ['that line drawn', 'shown'],
]) {
  const values = steps.map((s) => s[key]);
  console.log(`  ${what}: median ${fmt(percentile(values, 50))}, p95 ${fmt(percentile(values, 95))}`);
}
console.log(`  native first line through a pipe (floor): median ${fmt(percentile(nat.steps, 50))}, p95 ${fmt(percentile(nat.steps, 95))}`);
console.log(`switch-on to first line, files cached: ${fmt(switch_on)}`);
