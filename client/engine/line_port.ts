// An engine as seen from the page: post a UCI line, hear its lines. A worker is one such port; a socket
// to a remote engine is another.
export interface LinePort {
  post(line: string): void;
  // `on_restart`: the engine behind the port started afresh (a socket opened again); its dialogue
  // begins anew.
  listen(on_line: (line: string) => void, on_error: (message: string) => void, on_restart?: () => void): void;
  // Ends the engine for good.
  close(): void;
  // Its error messages are whole texts for the user, not an engine's own words.
  readonly remote?: boolean;
}

export const ENGINE_SCRIPT = '/sf/stockfish.js';

// The build loads its wasm from beside the script; it answers one line per message.
export function worker_port(script = ENGINE_SCRIPT): LinePort {
  const worker = new Worker(script);
  return {
    post: (line) => worker.postMessage(line),
    listen(on_line, on_error) {
      worker.onmessage = (event: MessageEvent) => {
        if (typeof event.data === 'string') for (const line of event.data.split('\n')) if (line.trim()) on_line(line.trim());
      };
      worker.onerror = (event: ErrorEvent) => {
        event.preventDefault();
        on_error(event.message || 'worker');
      };
    },
    close() {
      worker.postMessage('quit');
      worker.terminate();
    },
  };
}
