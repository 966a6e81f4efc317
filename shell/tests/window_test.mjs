// The real program under a display: WebKit's WebDriver drives its own window. The sign-in screen must
// appear on the compiled-in client against the real local server, its engine must search, a second start must hand its file
// to the running window with a ticket its server accepts, and closing the window must stop that
// server and its PostgreSQL, even when asked a second time meanwhile.
// Usage: node window_test.mjs <quillmate> (under xvfb-run and dbus-run-session).
import { spawnSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { alive, drive, processes_mentioning, program_pid, sign_in_screen, until } from './webdriver.mjs';

const program = resolve(process.argv[2] ?? '');
const root = mkdtempSync(join(tmpdir(), 'quillmate-window-'));
// As root the server runs PostgreSQL as its own user, which must reach the data folder.
chmodSync(root, 0o755);
const pg_dir = join(root, 'data', 'app.quillmate.Quillmate', 'pg');
const env = { ...process.env, XDG_DATA_HOME: join(root, 'data'), HOME: root, LANG: 'C.UTF-8' };

async function main() {
  const session = await drive(program, env);
  const { call, id } = session;
  const bridge = (script) => call('POST', `/session/${id}/execute/async`, { script: `const done = arguments[0]; ${script}`, args: [] });
  try {
    await sign_in_screen(session, 180_000);
    if (!String(await call('GET', `/session/${id}/url`)).endsWith('/login')) throw new Error('not on /login');

    // The browser engine runs from the compiled-in files: its wasm must come with its type, under the
    // window's content policy, inside a worker.
    const engine_line = await bridge(`const worker = new Worker('/sf/stockfish.js');
      let line = '';
      worker.onerror = (e) => done('worker error: ' + e.message);
      worker.onmessage = (e) => {
        const text = String(e.data);
        if (text.includes(' pv ')) line = text;
        if (text.startsWith('bestmove')) done(line + ' | ' + text);
      };
      for (const command of ['uci', 'position startpos', 'go depth 10']) worker.postMessage(command);`);
    if (!/depth 10 .* pv [a-h][1-8][a-h][1-8]/.test(String(engine_line))) throw new Error(`engine in the window: ${engine_line}`);

    // The page reaches its local server across origins.
    const health = await bridge('fetch(localStorage.getItem("localApiBase") + "/api/health").then((r) => done(r.status), (e) => done(String(e)));');
    if (health !== 200) throw new Error(`local server health from the page: ${health}`);
    // A call that needs the browser's preflight: JSON body and the client's own header.
    const registered = await bridge(`fetch(localStorage.getItem("localApiBase") + "/api/auth/register", {
        method: "POST",
        headers: { "Content-Type": "application/json", "X-Client-Platform": "linux" },
        body: JSON.stringify({ name: "Desk Top", email: "desk@example.test", password: "long enough", website: "", lang: "en" }),
      }).then((r) => done(r.status), (e) => done(String(e)));`);
    if (registered !== 201) throw new Error(`registration from the page: ${registered}`);

    // A second start, from another folder with a relative path, hands its file over and ends.
    mkdirSync(join(root, 'games'));
    writeFileSync(join(root, 'games', 'Game.PGN'), '1. e4 e5 *\n');
    const second = spawnSync(program, ['games/Game.PGN', 'notes.txt'], { cwd: root, env, timeout: 30_000 });
    if (second.status !== 0) throw new Error(`second start: ${second.status} ${second.stderr}`);
    const taken = await until('the handed-over file', async () => {
      const files = await bridge('window.quillmateShell.invoke("take_opened_files").then(done, (e) => done(String(e)));');
      return Array.isArray(files) && files.length > 0 ? files : null;
    }, 10_000);
    // Each with the ticket its server asks for before reading it.
    const handed_over = taken.length === 1 && taken[0].path === join(root, 'games', 'Game.PGN') && /^[0-9a-f]{64}$/.test(taken[0].ticket);
    if (!handed_over) throw new Error(`handed over: ${JSON.stringify(taken)}`);
    // Its server reads the file with that ticket, and refuses the bare path.
    const opened = await bridge(`const post = (path, token, body) => fetch(localStorage.getItem("localApiBase") + "/api" + path, {
        method: "POST",
        headers: { "Content-Type": "application/json", "X-Client-Platform": "linux", ...(token ? { Authorization: "Bearer " + token } : {}) },
        body: JSON.stringify(body),
      });
      (async () => {
        const { token } = await (await post("/auth/login", null, { login: "desk@example.test", password: "long enough" })).json();
        const bare = await post("/open-file", token, { path: ${JSON.stringify(taken[0].path)} });
        const ticketed = await post("/open-file", token, ${JSON.stringify(taken[0])});
        return [bare.status, ticketed.status];
      })().then(done, (e) => done(String(e)));`);
    if (JSON.stringify(opened) !== '[403,200]') throw new Error(`opening the handed-over file: ${JSON.stringify(opened)}`);
    const refused = await bridge('window.quillmateShell.invoke("format_disk").then(() => done("answered"), (e) => done(e.message));');
    if (!String(refused).includes('not found')) throw new Error(`unknown command: ${refused}`);

    const server = processes_mentioning(pg_dir).filter((p) => p.cmdline.includes('quillmate-server'));
    if (server.length !== 1) throw new Error(`expected one local server, found ${JSON.stringify(server)}`);
    const postmaster = Number(readFileSync(join(pg_dir, 'postmaster.pid'), 'utf8').split('\n')[0]);
    const shell = program_pid(program);
    if (shell === null) throw new Error("the program's own process was not found");

    // Closed, then asked again to end while it waits for its server: the second request must not
    // cut the wait short, so the server and its PostgreSQL are gone by the time the program is.
    await call('DELETE', `/session/${id}/window`).catch(() => {});
    process.kill(shell, 'SIGTERM');
    await until('the program to end', () => !alive(shell), 40_000);
    if (alive(server[0].pid)) throw new Error('the program ended before its server');
    if (alive(postmaster)) throw new Error('the program ended before PostgreSQL');
  } finally {
    session.driver.kill();
    for (const left of processes_mentioning(root)) {
      try {
        process.kill(left.pid, 'SIGKILL');
      } catch {
        // already gone
      }
    }
    rmSync(root, { recursive: true, force: true });
  }
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(error);
    process.exit(1);
  },
);
