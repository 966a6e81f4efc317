import type { LinePort } from './line_port';

// Fixed texts, not from the catalogue: the engine service speaks them whatever the page's language.
export const SOCKET_TEXTS = {
  session: 'Sessió caducada; torna a entrar.',
  connect: "No s'ha pogut connectar amb el motor remot.",
  failed: 'El motor ha fallat.',
  gpu: "El motor no troba la targeta gràfica del servidor. Avisa l'administrador.",
} as const;

const CLOSE_TEXTS: Record<number, string> = {
  4401: 'Sessió no vàlida per al motor remot.',
  4429: "El motor remot està ocupat. Torna-ho a provar d'aquí un moment.",
  4404: 'Aquest motor no està disponible al servidor.',
  4503: "L'ordinador que té aquest motor no està connectat.",
};

export const MAX_RECONNECTS = 5;

// What a close says to the user; null for a lost connection, which is tried again.
export function close_text(code: number, reason: string): string | null {
  if (code === 4500) return reason || SOCKET_TEXTS.failed;
  return CLOSE_TEXTS[code] ?? null;
}

// Waits before the attempts after the first: 1 s, 2 s, 4 s, 8 s, then 15 s.
export function reconnect_delay(attempts_made: number): number {
  return Math.min(1000 * 2 ** attempts_made, 15000);
}

export function reconnect_text(attempt: number): string {
  return `Reconnectant amb el motor remot… (${attempt}/${MAX_RECONNECTS})`;
}

// An "error" line from the server: the search it answered is over.
export function error_line_text(line: string): string {
  return /cuda/i.test(line) ? SOCKET_TEXTS.gpu : `Error del motor: ${line.slice('error'.length).trim()}`;
}

export interface SocketLike {
  readonly readyState: number;
  onopen: (() => void) | null;
  onmessage: ((event: { data: unknown }) => void) | null;
  onclose: ((event: { code: number; reason: string }) => void) | null;
  send(text: string): void;
  close(): void;
}

export interface SocketPortDeps {
  url: () => string | null;
  open: (url: string) => SocketLike;
  wait: (ms: number, run: () => void) => () => void;
}

const OPEN = 1;

// A remote engine as a line port. Lines are sent only while the socket is open; a lost connection is
// opened again a few times, and the engine then starts its dialogue afresh (`on_restart`).
export function socket_port(deps: SocketPortDeps): LinePort {
  let socket: SocketLike | null = null;
  let wanted = true;
  let attempts = 0;
  let reopening = false;
  let cancel_wait: (() => void) | null = null;
  let on_line: (line: string) => void = () => {};
  let on_error: (message: string) => void = () => {};
  let on_restart: () => void = () => {};

  const connect = () => {
    cancel_wait = null;
    const url = deps.url();
    if (url === null) return on_error(SOCKET_TEXTS.session);
    try {
      socket = deps.open(url);
    } catch {
      return on_error(SOCKET_TEXTS.connect);
    }
    const own = socket;
    own.onopen = () => {
      attempts = 0;
      if (reopening) on_restart();
      reopening = false;
      own.send('uci');
    };
    own.onmessage = (event) => {
      if (typeof event.data !== 'string') return;
      const line = event.data.trim();
      if (line.startsWith('error')) return on_error(error_line_text(line));
      if (line) on_line(line);
    };
    own.onclose = (event) => {
      if (socket !== own) return;
      socket = null;
      if (!wanted) return;
      const text = close_text(event.code, event.reason);
      if (text !== null) return on_error(text);
      if (attempts >= MAX_RECONNECTS) return on_error(SOCKET_TEXTS.connect);
      const delay = reconnect_delay(attempts);
      attempts += 1;
      reopening = true;
      on_error(reconnect_text(attempts));
      cancel_wait = deps.wait(delay, connect);
    };
  };

  return {
    remote: true,
    post(line) {
      if (socket?.readyState === OPEN) socket.send(line);
    },
    listen(line, error, restart) {
      on_line = line;
      on_error = error;
      if (restart) on_restart = restart;
      connect();
    },
    close() {
      wanted = false;
      cancel_wait?.();
      cancel_wait = null;
      if (socket?.readyState === OPEN) socket.send('stop');
      try {
        socket?.close();
      } catch {
        // already closing
      }
      socket = null;
    },
  };
}

export function browser_socket(url: string): SocketLike {
  const ws = new WebSocket(url);
  const socket: SocketLike = {
    get readyState() {
      return ws.readyState;
    },
    onopen: null,
    onmessage: null,
    onclose: null,
    send: (text) => ws.send(text),
    close: () => ws.close(),
  };
  ws.onopen = () => socket.onopen?.();
  ws.onmessage = (event) => socket.onmessage?.(event);
  ws.onclose = (event) => socket.onclose?.(event);
  return socket;
}
