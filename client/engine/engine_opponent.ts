import { worker_port, type LinePort } from './line_port';

export interface EngineOpponent {
  // Settles once the engine has answered "readyok"; fails when it never can.
  ready: Promise<void>;
  // The engine's move in UCI, or null when it has none or the request was dropped by stop().
  getMove(fen: string, options: { skill: number; movetimeMs: number }): Promise<string | null>;
  stop(): void;
  close(): void;
}

interface Request {
  fen: string;
  skill: number;
  movetimeMs: number;
  resolve: (move: string | null) => void;
  reject: (error: Error) => void;
}

const GONE = 'Motor no disponible';

// A browser engine that plays moves: one search at a time, each answer tied to its own request.
export function engine_opponent(open: () => LinePort = () => worker_port()): EngineOpponent {
  let mark_ready: () => void = () => {};
  let mark_failed: (error: Error) => void = () => {};
  const ready = new Promise<void>((resolve, reject) => {
    mark_ready = resolve;
    mark_failed = reject;
  });
  // Nobody may be listening when the engine dies before it is needed.
  ready.catch(() => {});

  let is_ready = false;
  let dead = false;
  // A "go" was sent and its "bestmove" has not come yet.
  let searching = false;
  // The request whose search runs; null once it was stopped, so its "bestmove" answers nobody.
  let current: Request | null = null;
  let waiting: Request | null = null;

  let port: LinePort | null = null;
  const post = (line: string) => port?.post(line);

  function start_waiting() {
    if (!is_ready || searching || !waiting || dead) return;
    const request = waiting;
    waiting = null;
    current = request;
    searching = true;
    post(`setoption name Skill Level value ${Math.min(20, Math.max(0, Math.round(request.skill)))}`);
    post(`position fen ${request.fen}`);
    post(`go movetime ${Math.max(50, Math.round(request.movetimeMs))}`);
  }

  function drop_requests(settle: (request: Request) => void) {
    for (const request of [current, waiting]) if (request) settle(request);
    current = null;
    waiting = null;
  }

  function die(error: Error) {
    if (dead) return;
    dead = true;
    mark_failed(error);
    drop_requests((request) => request.reject(error));
  }

  function hear(line: string) {
    if (dead) return;
    if (line === 'uciok') ['setoption name MultiPV value 1', 'ucinewgame', 'isready'].forEach(post);
    else if (line === 'readyok') {
      is_ready = true;
      mark_ready();
      start_waiting();
    } else if (line.startsWith('bestmove')) {
      searching = false;
      const move = line.split(/\s+/)[1];
      const request = current;
      current = null;
      request?.resolve(move && move !== '(none)' && move !== '0000' ? move : null);
      start_waiting();
    }
  }

  try {
    port = open();
    port.listen(hear, (message) => die(new Error(message ? `${GONE}: ${message}` : GONE)));
    port.post('uci');
  } catch {
    die(new Error(GONE));
  }

  function stop() {
    waiting?.resolve(null);
    waiting = null;
    if (current) {
      current.resolve(null);
      current = null;
      post('stop');
    }
  }

  return {
    ready,
    getMove(fen, { skill, movetimeMs }) {
      if (dead) return Promise.reject(new Error(GONE));
      // A newer question replaces an unanswered one.
      stop();
      return new Promise((resolve, reject) => {
        waiting = { fen, skill, movetimeMs, resolve, reject };
        start_waiting();
      });
    },
    stop,
    close() {
      if (!dead) {
        drop_requests((request) => request.resolve(null));
        dead = true;
        mark_failed(new Error(GONE));
      }
      port?.close();
      port = null;
    },
  };
}
