import type { ImportLog } from '../endpoints/imports';

export const POLL_MS = 1000;
export const GIVE_UP_MS = 600_000;

// Reads the log once a second until it stops running, for at most ten minutes; the last log read is the answer.
export async function wait_for_import(read: () => Promise<ImportLog>, sleep: (ms: number) => Promise<void>, now: () => number): Promise<ImportLog | null> {
  const until = now() + GIVE_UP_MS;
  let last: ImportLog | null = null;
  while (now() < until) {
    try {
      last = await read();
      if (last.status !== 'running') return last;
    } catch {
      // An unreadable log is read again at the next tick.
    }
    await sleep(POLL_MS);
  }
  return last;
}
