// The browser engine in the desktop window: the same bare-worker search as in Chromium, run on the
// compiled-in files of the real program. Usage: node engine_window_bench.mjs <quillmate> (under a display).
import { chmodSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { drive, sign_in_screen } from '../shell/tests/webdriver.mjs';
import { bare_worker_nps, LINES, POSITIONS, SEARCH_MS } from './engine_search.mjs';

const program = resolve(process.argv[2] ?? '');
const root = mkdtempSync(join(tmpdir(), 'quillmate-engine-bench-'));
chmodSync(root, 0o755);
const env = { ...process.env, XDG_DATA_HOME: join(root, 'data'), HOME: root, LANG: 'C.UTF-8' };
const session = await drive(program, env);
const { call, id } = session;
try {
  await sign_in_screen(session, 180_000);
  await call('POST', `/session/${id}/timeouts`, { script: 4 * SEARCH_MS * Object.keys(POSITIONS).length });
  const nps = await call('POST', `/session/${id}/execute/async`, {
    script: `const done = arguments[arguments.length - 1]; (${bare_worker_nps.toString()})(arguments[0]).then(done);`,
    args: [{ positions: POSITIONS, ms: SEARCH_MS, lines: LINES }],
  });
  let total = 0;
  console.log('desktop window (WebKit), bare worker:');
  for (const [name, value] of Object.entries(nps)) {
    total += value;
    console.log(`  ${name.padEnd(15)} ${(value / 1000).toFixed(0)}k nodes/s`);
  }
  console.log(`  ${'total'.padEnd(15)} ${(total / 1000).toFixed(0)}k nodes/s`);
} finally {
  await call('DELETE', `/session/${id}/window`).catch(() => {});
  session.driver.kill();
  rmSync(root, { recursive: true, force: true });
}
