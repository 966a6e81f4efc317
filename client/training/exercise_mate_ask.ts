// Asks the mate worker; one worker for the page, each answer tied to its question by id.
import type { MateAsk } from './exercise_mate_worker';

let worker: Worker | null = null;
let next_id = 0;
const waiting = new Map<number, (forces: boolean) => void>();

function settle_all(forces: boolean) {
  for (const resolve of waiting.values()) resolve(forces);
  waiting.clear();
}

function the_worker(): Worker {
  if (worker) return worker;
  worker = new Worker(new URL('./exercise_mate_worker.ts', import.meta.url), { type: 'module' });
  worker.onmessage = ({ data }: MessageEvent<{ id: number; forces: boolean }>) => {
    waiting.get(data.id)?.(data.forces);
    waiting.delete(data.id);
  };
  // A worker that fails rejects the alternative, as a spent budget does.
  worker.onerror = () => {
    worker = null;
    settle_all(false);
  };
  return worker;
}

export function ask_forces_mate(fen: string, moves: number): Promise<boolean> {
  const id = ++next_id;
  return new Promise((resolve) => {
    waiting.set(id, resolve);
    the_worker().postMessage({ id, fen, moves } satisfies MateAsk);
  });
}
