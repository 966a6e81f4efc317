// Drives the game page of a running server: node game_page_bench.mjs BASE_URL PLIES
import { createRequire } from 'node:module';
import { api_caller } from './api_call.mjs';

const require = createRequire(new URL('../client/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const chessops = (file) => import(new URL(`../client/node_modules/chessops/dist/esm/${file}.js`, import.meta.url));
const { Chess } = await chessops('chess');
const { makeSan } = await chessops('san');

const [base, plies_text = '500'] = process.argv.slice(2);
const plies = Number(plies_text);

const call = api_caller(base);

// A seeded random walk through quiet legal moves that never ends the game early, annotated like a
// commented master game: clocks on every move, a comment every fifth, NAGs, a side line every tenth.
function annotated_pgn(count) {
  let seed = 12345;
  const random = (n) => ((seed = (seed * 1103515245 + 12345) % 2147483648), seed % n);
  const pos = Chess.default();
  const parts = [];
  for (let ply = 0; ply < count; ply++) {
    const moves = [];
    for (const [from, dests] of pos.allDests()) for (const to of dests) moves.push({ from, to });
    // Quiet moves keep the material, so the game lasts as long as asked.
    const playable = moves.filter((m) => {
      if (pos.board.get(m.to)) return false;
      const next = pos.clone();
      next.play(m);
      return !next.isEnd();
    });
    const move = playable[random(playable.length)] ?? moves[0];
    const number = Math.floor(ply / 2) + 1;
    const prefix = ply % 2 === 0 ? `${number}.` : '';
    const san = makeSan(pos, move);
    const other = ply % 10 === 9 ? playable.find((m) => m !== move) : undefined;
    const alternative = other ? ` (${number}...${makeSan(pos, other)} {a side line})` : '';
    pos.play(move);
    const nag = ply % 7 === 3 ? ' $1' : ply % 11 === 5 ? ' $6' : '';
    const left = 5400 - ply * 9;
    const clock = `[%clk ${Math.floor(left / 3600)}:${String(Math.floor((left % 3600) / 60)).padStart(2, '0')}:${String(left % 60).padStart(2, '0')}]`;
    const comment = ply % 5 === 0 ? ` {${clock} The idea is to improve the worst piece before opening the position.}` : ` {${clock}}`;
    parts.push(`${prefix}${san}${nag}${comment}${alternative}`);
  }
  return `[Event "Bench"]\n[White "White, Player"]\n[Black "Black, Player"]\n[Result "*"]\n\n${parts.join(' ')} *\n`;
}

await call('POST', '/auth/register', { name: 'Bench', email: 'page@example.com', password: 'bench-pass', website: '', lang: 'en' });
const { token } = await call('POST', '/auth/login', { login: 'page@example.com', password: 'bench-pass' });
await call('PATCH', '/auth/profile', { onboardingPending: false }, token);
const collection = await call('POST', '/collections', { name: 'Bench' }, token);
const game = await call('POST', `/collections/${collection.id}/games`, { white: 'White, Player', black: 'Black, Player' }, token);
const merged = await call('POST', `/games/${game.id}/merge-pgn`, { pgn: annotated_pgn(plies) }, token);
console.log(`game ${game.id}: ${merged.created} moves`);

const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const context = await browser.newContext({ baseURL: base, viewport: { width: 1400, height: 900 } });
await context.addInitScript((value) => localStorage.setItem('token', value), token);
const page = await context.newPage();

const shown = [];
for (let run = 0; run < 5; run++) {
  await page.goto(`/games/${game.id}`);
  shown.push(
    await page.evaluate(
      (count) =>
        new Promise((resolve) => {
          const tick = () => {
            if (document.querySelectorAll('.notation .move').length >= count) {
              const moves = performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('/moves'));
              resolve(performance.now() - (moves?.responseEnd ?? 0));
            } else requestAnimationFrame(tick);
          };
          tick();
        }),
      merged.created,
    ),
  );
}
shown.sort((a, b) => a - b);
console.log(`notation shown after the moves arrived: median ${shown[2].toFixed(0)} ms (runs: ${shown.map((ms) => ms.toFixed(0)).join(', ')})`);

// Held arrow key: the OS repeats it about 30 times a second; frames are timed by requestAnimationFrame.
async function held_arrow(label, presses) {
  await page.evaluate(() => {
    window.__frames = [];
    const frame = (t) => {
      window.__frames.push(t);
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  const start = Date.now();
  // Held, as a keyboard does it: one press, then repeated keydowns marked as repeats, then the release.
  for (let i = 0; i < presses; i++) {
    await page.keyboard.down('ArrowRight');
    await page.waitForTimeout(20);
  }
  await page.keyboard.up('ArrowRight');
  const seconds = (Date.now() - start) / 1000;
  const frames = await page.evaluate(() => window.__frames);
  const gaps = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
  const p = (q) => gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * q))];
  console.log(
    `${label}: ${presses} moves in ${seconds.toFixed(1)} s, ${(frames.length / seconds).toFixed(0)} frames/s, ` +
      `frame time median ${p(0.5).toFixed(1)} ms, p95 ${p(0.95).toFixed(1)} ms, longest ${gaps.at(-1).toFixed(1)} ms`,
  );
}
await held_arrow('arrow key held', 200);

// Again with the browser engine on beside the board (its view placed), through the whole game.
await page.evaluate(() => localStorage.setItem('qmGamePanels', JSON.stringify({ right: 'engine' })));
await page.goto(`/games/${game.id}`);
await page.locator('.engine-line').first().waitFor({ timeout: 30_000 });
await held_arrow('arrow key held, engine on', Math.min(500, merged.created));
const current = await page.locator('.notation [data-current]').count();
if (current !== 1) throw new Error('no current move after the key presses');
await browser.close();
