// Drives the line drill of a running server: node drill_bench.mjs BASE_URL
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { api_caller } from './api_call.mjs';

const require = createRequire(new URL('../client/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const chessops = (file) => import(new URL(`../client/node_modules/chessops/dist/esm/${file}.js`, import.meta.url));
const { Chess } = await chessops('chess');
const { makeSan, parseSan } = await chessops('san');
const { makeFen } = await chessops('fen');
const { makeUci, parseUci } = await chessops('util');

const [base] = process.argv.slice(2);

const call = api_caller(base);

// A White repertoire of 2 × 5 × 5 × 4 = 200 lines, 13 plies deep: White's first move and Black's
// replies branch, White answers each with one move. `expected` maps a position to White's move.
const BRANCHES = { 0: 2, 1: 5, 3: 5, 5: 4 };
const DEPTH = 13;
const expected = new Map();
const key = (pos) => makeFen(pos.toSetup()).split(' ').slice(0, 4).join(' ');

function quiet_moves(pos) {
  const moves = [];
  for (const [from, dests] of pos.allDests()) for (const to of dests) if (!pos.board.get(to)) moves.push({ from, to });
  // No check and no end of the game, so every line goes on as deep as asked.
  const calm = moves.filter((move) => {
    const next = pos.clone();
    next.play(move);
    return !next.isCheck() && !next.isEnd();
  });
  return calm.sort((a, b) => makeUci(a).localeCompare(makeUci(b)));
}

function movetext(pos, ply) {
  if (ply >= DEPTH) return '';
  const count = BRANCHES[ply] ?? 1;
  const moves = quiet_moves(pos);
  const step = Math.max(1, Math.floor(moves.length / count));
  const chosen = Array.from({ length: count }, (_, i) => moves[(i * step + ply) % moves.length]);
  if (ply % 2 === 0) expected.set(key(pos), makeUci(chosen[0]));
  const number = `${Math.floor(ply / 2) + 1}${ply % 2 === 0 ? '.' : '...'}`;
  const branches = chosen.map((move) => {
    const next = pos.clone();
    const san = makeSan(next, move);
    next.play(move);
    return `${number} ${san} ${movetext(next, ply + 1)}`.trim();
  });
  const [main, ...others] = branches;
  // The main move first, then its alternatives: every line's first move stands in the variation.
  const head = main.split(' ').slice(0, 2).join(' ');
  const tail = main.split(' ').slice(2).join(' ');
  return [head, ...others.map((line) => `(${line})`), tail].filter(Boolean).join(' ');
}

const pgn = `[Event "Drill bench"]\n[White "Me"]\n[Black "Repertoire"]\n[Result "*"]\n\n${movetext(Chess.default(), 0)} *\n`;

await call('POST', '/auth/register', { name: 'Bench', email: 'drill@example.com', password: 'bench-pass', website: '', lang: 'en' });
const { token } = await call('POST', '/auth/login', { login: 'drill@example.com', password: 'bench-pass' });
await call('PATCH', '/auth/profile', { onboardingPending: false }, token);
const collection = await call('POST', '/collections', { name: 'Bench repertoire', uses: ['repertoire_white'] }, token);
const { gameId } = await call('POST', `/collections/${collection.id}/import-one`, { pgn }, token);
const nodes = await call('GET', `/games/${gameId}/moves`, undefined, token);
console.log(`repertoire game ${gameId}: ${nodes.length} moves, ${expected.size} positions for White`);

const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const context = await browser.newContext({ baseURL: base, viewport: { width: 1400, height: 900 } });
await context.addInitScript((value) => {
  localStorage.setItem('token', value);
  // The move event starts at the mouse release; the opponent's reply when its timer fires.
  document.addEventListener('mouseup', () => (window.__move_at = performance.now()), true);
  const set_timeout = window.setTimeout;
  window.setTimeout = (run, ms, ...rest) =>
    set_timeout(
      typeof run === 'function' && ms === 600
        ? (...a) => {
            window.__reply_at = performance.now();
            run(...a);
          }
        : run,
      ms,
      ...rest,
    );
}, token);
const page = await context.newPage();

async function square(name) {
  const box = await page.locator('[data-testid="game-board"], .bench-board').last().boundingBox();
  const cell = box.width / 8;
  return { x: box.x + cell * (name.charCodeAt(0) - 97 + 0.5), y: box.y + cell * (8 - Number(name[1]) + 0.5) };
}
async function drag(from, to) {
  const a = await square(from);
  const b = await square(to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 4 });
  await page.mouse.up();
}

// Resolves with the milliseconds from `since` to the drill screen's attribute `name` reading `value`.
const drawn = (name, value, since) =>
  page.evaluate(
    ([name, value, since]) =>
      new Promise((resolve) => {
        const screen = document.querySelector('.drill-screen');
        const check = () => {
          if (screen.getAttribute(name) !== value) return false;
          resolve(performance.now() - window[since]);
          return true;
        };
        if (check()) return;
        const observer = new MutationObserver(() => check() && observer.disconnect());
        observer.observe(screen, { attributes: true });
      }),
    [name, value, since],
  );

// From the moves' arrival to the first position ready to play.
const ready = [];
for (let run = 0; run < 5; run++) {
  await page.goto(`/training/${gameId}`);
  ready.push(
    await page.evaluate(
      () =>
        new Promise((resolve) => {
          const tick = () => {
            if (document.querySelector('.drill-screen[data-can-move]')) {
              const moves = performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('/moves'));
              resolve(performance.now() - (moves?.responseEnd ?? 0));
            } else requestAnimationFrame(tick);
          };
          tick();
        }),
    ),
  );
}

// Plays lines through: a wrong move at the first question of every line, then the right moves.
const answers = [];
const replies = [];
const lines = 6;
for (let line = 0; line < lines; line++) {
  await page.locator('.drill-screen[data-ply="0"][data-can-move]').waitFor();
  const pos = Chess.default();
  let ply = 0;
  let first = true;
  for (;;) {
    const uci = expected.get(key(pos));
    if (first) {
      const wrong = quiet_moves(pos).find((move) => makeUci(move) !== uci);
      const answer = drawn('data-screen', 'show-hint', '__move_at');
      await drag(makeUci(wrong).slice(0, 2), makeUci(wrong).slice(2, 4));
      answers.push(await answer);
      first = false;
    }
    const answer = drawn('data-ply', String(ply + 1), '__move_at');
    await drag(uci.slice(0, 2), uci.slice(2, 4));
    answers.push(await answer);
    pos.play(parseUci(uci));
    ply += 1;
    if (ply >= DEPTH) break;
    replies.push(await drawn('data-ply', String(ply + 1), '__reply_at'));
    const notation = await page.locator('.drill-notation strong').allInnerTexts();
    const reply = notation.at(-1).split(/\s+/).at(-1);
    pos.play(parseSan(pos, reply));
    ply += 1;
  }
}

// The floor: a bare chessground board on the same page making the same first move.
const script = readFileSync(new URL('../client/node_modules/chessground/dist/chessground.min.js', import.meta.url), 'utf8').replace(
  /export\s*\{\s*(\w+) as Chessground[^}]*\};?\s*$/,
  'window.__Chessground = $1;',
);
// On the drill's page, where the board's styles are loaded.
await page.addScriptTag({ content: script });
await page.evaluate(() => {
  const host = document.createElement('div');
  host.className = 'bench-board cg-wrap';
  host.style.cssText = 'position:fixed;left:20px;top:20px;width:480px;height:480px;z-index:10000';
  document.body.append(host);
  window.__floor = [];
  const start = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR';
  const board = window.__Chessground(host, {
    fen: start,
    movable: { free: false, color: 'white', dests: new Map([['e2', ['e3', 'e4']]]) },
    events: {},
  });
  board.set({
    movable: {
      events: {
        after: () => {
          board.set({ fen: 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR', lastMove: ['e2', 'e4'] });
          window.__floor.push(performance.now() - window.__move_at);
          board.set({ fen: start, turnColor: 'white', movable: { color: 'white', dests: new Map([['e2', ['e3', 'e4']]]) } });
        },
      },
    },
  });
});
for (let i = 0; i < 20; i++) await drag('e2', 'e4');
await page.waitForFunction(() => window.__floor.length === 20);
const floor = await page.evaluate(() => window.__floor);

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];
  return `median ${at(0.5).toFixed(1)} ms, p95 ${at(0.95).toFixed(1)} ms, longest ${sorted.at(-1).toFixed(1)} ms (${sorted.length} samples)`;
};
console.log(`moves' arrival to the first position ready: ${stats(ready)}`);
console.log(`move event to the answer drawn (right or wrong), ${lines} lines of ${DEPTH} plies: ${stats(answers)}`);
console.log(`opponent's timer to its reply drawn: ${stats(replies)}`);
console.log(`floor, a bare chessground board making a move on the same page: ${stats(floor)}`);
await browser.close();
