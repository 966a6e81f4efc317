// WebKit's WebDriver driving the desktop program's own window, for the window test and the start benchmark.
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync, readlinkSync } from 'node:fs';
import { createServer } from 'node:net';

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export function free_port() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

export async function until(what, probe, timeout_ms) {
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
export function processes_mentioning(text) {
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

export function program_pid(program) {
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (readlinkSync(`/proc/${pid}/exe`) === program) return Number(pid);
    } catch {
      // not ours to read
    }
  }
  return null;
}

export const alive = (pid) => {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return !/^\d+ \(.*\) Z/.test(stat);
  } catch {
    return false;
  }
};

// Starts WebKitWebDriver and opens the program under it; `call` speaks the WebDriver protocol.
export async function drive(program, env) {
  const port = await free_port();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'inherit'] });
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
    return { driver, call, id: session.sessionId };
  } catch (error) {
    driver.kill();
    throw error;
  }
}

// Resolves once the sign-in screen's password field is on the page.
export function sign_in_screen({ call, id }, timeout_ms) {
  return until(
    'the sign-in screen',
    async () => (await call('POST', `/session/${id}/elements`, { using: 'css selector', value: 'input[type=password]' }))[0],
    timeout_ms,
  );
}
