import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { setTimeout as sleep } from 'node:timers/promises';

export interface LocalServerOptions {
  binary: string;
  schema: string;
  data_dir: string;
  client_dir: string;
  api_port: number;
  pg_port: number;
}

export interface LocalServer {
  base_url: string;
  stop(): Promise<void>;
}

// A first run creates the PostgreSQL cluster, which takes a few seconds on a busy machine.
const READY_TIMEOUT_MS = 60_000;
const STOP_TIMEOUT_MS = 30_000;
const TAIL_LINES = 40;

// Settles like `promise`, or with `fallback` after `ms`; the timer never outlives the race.
async function within<T, F>(promise: Promise<T>, ms: number, fallback: F): Promise<T | F> {
  let timer: NodeJS.Timeout | undefined;
  const timeout = new Promise<F>((resolve) => (timer = setTimeout(resolve, ms, fallback)));
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

function tail_of_file(path: string): string {
  return existsSync(path) ? readFileSync(path, 'utf8').split('\n').slice(-TAIL_LINES).join('\n') : '(none)';
}

// Checked by name, so a pid reused by some other program is never signalled; a zombie has already stopped.
function postgres_alive(pid: number): boolean {
  const stat = `/proc/${pid}/stat`;
  return existsSync(stat) && /^\d+ \((postgres|postmaster)\) [^Z]/.test(readFileSync(stat, 'utf8'));
}

// pg_ctl detaches PostgreSQL from the server, so a killed server leaves it running: stop it through its pid file.
async function stop_left_over_postgres(data_dir: string): Promise<void> {
  const pid_file = join(data_dir, 'postmaster.pid');
  if (!existsSync(pid_file)) return;
  const pid = Number(readFileSync(pid_file, 'utf8').split('\n')[0]);
  if (!Number.isInteger(pid) || pid <= 0 || !postgres_alive(pid)) return;
  process.kill(pid, 'SIGINT');
  for (let waited = 0; waited < STOP_TIMEOUT_MS && postgres_alive(pid); waited += 100) await sleep(100);
  if (postgres_alive(pid)) process.kill(pid, 'SIGKILL');
}

// Starts the local role and resolves once it answers; a failed start leaves nothing running.
export async function start_local_server(options: LocalServerOptions): Promise<LocalServer> {
  const args = [
    'local',
    ...['--schema', options.schema, '--data-dir', options.data_dir, '--client-dir', options.client_dir],
    ...['--api-port', String(options.api_port), '--pg-port', String(options.pg_port)],
  ];
  const child = spawn(options.binary, args, { stdio: ['pipe', 'pipe', 'pipe'] });
  // A server that already ended cannot read `shutdown`; its exit is what stop() waits for anyway.
  child.stdin.on('error', () => {});

  const output: string[] = [];
  const remember = (line: string) => {
    output.push(line);
    if (output.length > TAIL_LINES) output.shift();
  };
  createInterface({ input: child.stderr }).on('line', remember);
  const stdout = createInterface({ input: child.stdout });

  const exited = new Promise<string>((resolve) => {
    child.once('exit', (code, signal) => resolve(signal ?? `exit code ${code}`));
    child.once('error', (error) => resolve(error.message));
  });
  const running = () => child.exitCode === null && child.signalCode === null;

  async function stop(): Promise<void> {
    if (running()) {
      child.stdin.end('shutdown\n');
      const stopped = await within(exited.then(() => true), STOP_TIMEOUT_MS, false);
      if (!stopped) {
        child.kill('SIGKILL');
        await exited;
      }
    }
    await stop_left_over_postgres(options.data_dir);
  }

  const ready = new Promise<number>((resolve) => {
    stdout.on('line', (line) => {
      remember(line);
      const match = /^QUILLMATE_READY (\d+)$/.exec(line);
      if (match) resolve(Number(match[1]));
    });
  });
  const ended = exited.then((how) => `the server ended before it was ready (${how})`);
  const outcome = await within(Promise.race([ready, ended]), READY_TIMEOUT_MS, `the server was not ready within ${READY_TIMEOUT_MS / 1000} s`);
  if (typeof outcome === 'number') return { base_url: `http://127.0.0.1:${outcome}`, stop };

  // Read before stop(): the caller removes the folder that holds these logs.
  const server_log = tail_of_file(join(dirname(options.data_dir), 'quillmate-server.log'));
  const postgres_log = tail_of_file(join(options.data_dir, 'postgresql.log'));
  await stop();
  throw new Error(
    `quillmate-server did not start: ${outcome}.\n${options.binary} ${args.join(' ')}\n` +
      `--- server stdout/stderr (last lines) ---\n${output.join('\n')}\n` +
      `--- quillmate-server.log ---\n${server_log}\n--- postgresql.log ---\n${postgres_log}`,
  );
}
