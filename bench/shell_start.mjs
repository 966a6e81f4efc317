// Desktop start: time from launching the program to the sign-in screen, on a first run (initdb)
// and on warm starts, and the shell process's own memory. Prints its figures.
// Usage: xvfb-run -a dbus-run-session -- node bench/shell_start.mjs build/shell/quillmate [warm runs]
import { chmodSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { alive, drive, program_pid, sign_in_screen, until } from '../shell/tests/webdriver.mjs';

const program = resolve(process.argv[2] ?? 'build/shell/quillmate');
const warm_runs = Number(process.argv[3] ?? 5);
const root = mkdtempSync(join(tmpdir(), 'quillmate-start-'));
chmodSync(root, 0o755);
const env = { ...process.env, XDG_DATA_HOME: join(root, 'data'), HOME: root, LANG: 'C.UTF-8' };

// Resident memory, and the part that is the shell's own: shared library pages count once per process in
// RSS but are shared with WebKit's web process, so the proportional figure (PSS) is the fair one.
const kb = (file, field) => Number(new RegExp(`${field}:\\s+(\\d+)`).exec(readFileSync(file, 'utf8'))[1]);
const memory_mb = (pid) => ({
  rss: kb(`/proc/${pid}/status`, 'VmRSS') / 1024,
  anon: kb(`/proc/${pid}/status`, 'RssAnon') / 1024,
  pss: kb(`/proc/${pid}/smaps_rollup`, 'Pss') / 1024,
});

async function one_start() {
  const started = Date.now();
  const session = await drive(program, env);
  try {
    await sign_in_screen(session, 180_000);
    const ms = Date.now() - started;
    const pid = program_pid(program);
    const mb = memory_mb(pid);
    await session.call('DELETE', `/session/${session.id}/window`).catch(() => {});
    await until('the program to end', () => !alive(pid), 40_000);
    return { ms, mb };
  } finally {
    session.driver.kill();
  }
}

try {
  const first = await one_start();
  console.log(`first run (initdb): sign-in screen after ${first.ms} ms`);
  const warm = [];
  for (let i = 0; i < warm_runs; i++) warm.push(await one_start());
  const times = warm.map((r) => r.ms).sort((a, b) => a - b);
  console.log(`warm starts (${warm_runs}): median ${times[Math.floor(times.length / 2)]} ms, worst ${times.at(-1)} ms (WebDriver start included)`);
  const most = (field) => Math.max(...warm.map((r) => r.mb[field])).toFixed(1);
  console.log(`shell process memory, at most: ${most('pss')} MB proportional (PSS), ${most('anon')} MB private heap, ${most('rss')} MB resident with shared libraries`);
} finally {
  rmSync(root, { recursive: true, force: true });
}
