import type { EngineDescriptor, EngineLine, EngineOption } from './engine_types';
import { worker_port, type LinePort } from './line_port';
import { parse_info_line, parse_option_line } from './uci_parse';

export interface SingleSearchCallbacks {
  onLine: (line: EngineLine) => void;
  onDone: (line: EngineLine | null) => void;
  onError: (message: string) => void;
}

// Engines on other machines need the engine socket; the browser's is a worker.
function browser_only(engine: EngineDescriptor): LinePort {
  if (engine.kind !== 'wasm') throw new Error('no socket');
  return worker_port();
}

// One bounded search on a fresh engine; it finishes once, by its end, an error or the returned cancel.
export function run_single_search(
  fen: string,
  engine: EngineDescriptor,
  go: string,
  { onLine, onDone, onError }: SingleSearchCallbacks,
  open: (engine: EngineDescriptor) => LinePort = browser_only,
): () => void {
  let port: LinePort;
  try {
    port = open(engine);
  } catch {
    onError("No s'ha pogut carregar el motor");
    return () => {};
  }
  let finished = false;
  let best: EngineLine | null = null;
  const finish = (report: () => void) => {
    if (finished) return;
    finished = true;
    port.close();
    report();
  };
  port.listen(
    (line) => {
      if (finished) return;
      if (line === 'uciok') ['setoption name MultiPV value 1', 'ucinewgame', 'isready'].forEach((command) => port.post(command));
      else if (line === 'readyok') {
        port.post(`position fen ${fen}`);
        port.post(go);
      } else if (line.startsWith('info')) {
        const parsed = parse_info_line(line, fen);
        if (parsed?.multipv === 1) {
          best = parsed;
          onLine(parsed);
        }
      } else if (line.startsWith('bestmove')) {
        const move = line.split(/\s+/)[1];
        finish(() => onDone(move === '(none)' || move === '0000' ? null : best));
      }
    },
    (message) => finish(() => onError(message || 'Error del motor')),
  );
  port.post('uci');
  return () => finish(() => {});
}

const PROBE_MS = 20_000;

// The browser engine's options, for the settings screen: whatever it announced by "uciok", an error
// or the deadline.
export function probe_engine_options(open: () => LinePort = () => worker_port(), wait: (ms: number, run: () => void) => unknown = (ms, run) => setTimeout(run, ms)): Promise<EngineOption[]> {
  return new Promise((resolve) => {
    const options: EngineOption[] = [];
    let port: LinePort;
    try {
      port = open();
    } catch {
      return resolve([]);
    }
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      port.close();
      resolve(options);
    };
    port.listen(
      (line) => {
        const option = parse_option_line(line);
        if (option) options.push(option);
        else if (line === 'uciok') finish();
      },
      finish,
    );
    port.post('uci');
    wait(PROBE_MS, finish);
  });
}
