// The real program under a display: WebKit's WebDriver drives its own window. The sign-in screen must
// appear on the compiled-in client against the real local server, and closing the window must stop
// that server and its PostgreSQL. Usage: node window_test.mjs <quillmate> (under xvfb-run and dbus-run-session).
import { spawn } from 'node:child_process';
import { chmodSync, mkdtempSync, readFileSync, readdirSync, readlinkSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const program = resolve(process.argv[2] ?? '');
const root = mkdtempSync(join(tmpdir(), 'quillmate-window-'));
// As root the server runs PostgreSQL as its own user, which must reach the data folder.
chmodSync(root, 0o755);
const data_home = join(root, 'data');
const pg_dir = join(data_home, 'app.quillmate.Quillmate', 'pg');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function free_port() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

async function until(what, probe, timeout_ms) {
  const deadline = Date.now() + timeout_ms;
  for (;;) {
    try {
      const value = await probe();
      if (value) return value;
    } catch {
      // not yet
    }
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(250);
  }
}

// Processes whose command line mentions `text`, with their program file.
function processes_mentioning(text) {
  const found = [];
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const cmdline = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (cmdline.includes(text)) found.push({ pid: Number(pid), cmdline: cmdline.replace(/\0/g, ' ') });
    } catch {
      // gone meanwhile
    }
  }
  return found;
}

function shell_pid() {
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (readlinkSync(`/proc/${pid}/exe`) === program) return Number(pid);
    } catch {
      // not ours to read
    }
  }
  return null;
}

const alive = (pid) => {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return !/^\d+ \(.*\) Z/.test(stat);
  } catch {
    return false;
  }
};

async function main() {
  const port = await free_port();
  const env = { ...process.env, XDG_DATA_HOME: data_home, HOME: root, LANG: 'C.UTF-8' };
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'inherit', 'inherit'] });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(base + path, { method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body) });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  try {
    await until('the WebDriver', () => fetch(`${base}/status`).then((r) => r.ok), 20_000);
    const session = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: program, args: ['--automation'] } } },
    });
    const id = session.sessionId;
    const started = Date.now();

    const password_field = await until(
      'the sign-in screen',
      async () => (await call('POST', `/session/${id}/elements`, { using: 'css selector', value: 'input[type=password]' }))[0],
      180_000,
    );
    console.log(`sign-in screen drawn ${Date.now() - started} ms after the window opened (first run, initdb included)`);
    if (!String(await call('GET', `/session/${id}/url`)).endsWith('/login')) throw new Error('not on /login');
    if (!password_field) throw new Error('no password field');

    // The page reaches its local server across origins.
    const health = await call('POST', `/session/${id}/execute/async`, {
      script: 'const done = arguments[0]; fetch(localStorage.getItem("localApiBase") + "/api/health").then((r) => done(r.status), (e) => done(String(e)));',
      args: [],
    });
    if (health !== 200) throw new Error(`local server health from the page: ${health}`);

    const server = processes_mentioning(pg_dir).filter((p) => p.cmdline.includes('quillmate-server'));
    if (server.length !== 1) throw new Error(`expected one local server, found ${JSON.stringify(server)}`);
    const postmaster = Number(readFileSync(join(pg_dir, 'postmaster.pid'), 'utf8').split('\n')[0]);
    const shell = shell_pid();

    await call('DELETE', `/session/${id}/window`).catch(() => {});
    await until('the program to end', () => shell === null || !alive(shell), 40_000);
    await until('the server to end', () => !alive(server[0].pid), 5_000);
    await until('PostgreSQL to end', () => !alive(postmaster), 5_000);
    console.log('closing the window stopped the program, its server and PostgreSQL');
  } finally {
    driver.kill();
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
