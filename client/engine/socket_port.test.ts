import { describe, expect, it } from 'vitest';
import { socket_port, type SocketLike } from './socket_port';

class FakeSocket implements SocketLike {
  readyState = 0;
  sent: string[] = [];
  onopen: (() => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  onclose: ((event: { code: number; reason: string }) => void) | null = null;
  send(text: string) {
    this.sent.push(text);
  }
  close() {
    this.readyState = 3;
  }
  open() {
    this.readyState = 1;
    this.onopen?.();
  }
  shut(code: number, reason = '') {
    this.readyState = 3;
    this.onclose?.({ code, reason });
  }
}

function harness(url: string | null = 'ws://x/api/engine/ws') {
  const sockets: FakeSocket[] = [];
  const waits: { ms: number; run: () => void; cancelled: boolean }[] = [];
  const heard: string[] = [];
  const errors: string[] = [];
  let restarts = 0;
  const port = socket_port({
    url: () => url,
    open: () => {
      const s = new FakeSocket();
      sockets.push(s);
      return s;
    },
    wait: (ms, run) => {
      const w = { ms, run, cancelled: false };
      waits.push(w);
      return () => void (w.cancelled = true);
    },
  });
  port.listen(
    (l) => heard.push(l),
    (e) => errors.push(e),
    () => void (restarts += 1),
  );
  return { port, sockets, waits, heard, errors, restarts: () => restarts };
}

describe('socket_port', () => {
  it('says uci on open, drops lines while closed and passes the engine lines', () => {
    const h = harness();
    h.port.post('isready');
    h.sockets[0]!.open();
    h.port.post('isready');
    h.sockets[0]!.onmessage?.({ data: 'readyok' });
    expect(h.sockets[0]!.sent).toEqual(['uci', 'isready']);
    expect(h.heard).toEqual(['readyok']);
  });

  it('reconnects a lost connection five times, waiting 1, 2, 4, 8 and 15 s, then gives up', () => {
    const h = harness();
    h.sockets[0]!.open();
    for (let k = 0; k < 5; k += 1) {
      h.sockets[k]!.shut(1006);
      h.waits[k]!.run();
    }
    h.sockets[5]!.shut(1006);
    expect(h.waits.map((w) => w.ms)).toEqual([1000, 2000, 4000, 8000, 15000]);
    expect(h.errors).toEqual([1, 2, 3, 4, 5].map((n) => `Reconnectant amb el motor remot… (${n}/5)`).concat("No s'ha pogut connectar amb el motor remot."));
    expect(h.sockets).toHaveLength(6);
  });

  it('starts the dialogue afresh after a reconnection, and a successful open resets the count', () => {
    const h = harness();
    h.sockets[0]!.open();
    h.sockets[0]!.shut(1006);
    h.waits[0]!.run();
    h.sockets[1]!.open();
    expect(h.restarts()).toBe(1);
    expect(h.sockets[1]!.sent).toEqual(['uci']);
    h.sockets[1]!.shut(1006);
    expect(h.waits[1]!.ms).toBe(1000);
  });

  it.each([
    [4429, '', "El motor remot està ocupat. Torna-ho a provar d'aquí un moment."],
    [4401, '', 'Sessió no vàlida per al motor remot.'],
    [4404, '', 'Aquest motor no està disponible al servidor.'],
    [4503, '', "L'ordinador que té aquest motor no està connectat."],
    [4500, 'The engine sf stopped.', 'The engine sf stopped.'],
    [4500, '', 'El motor ha fallat.'],
  ])('closes with %i without reconnecting', (code, reason, text) => {
    const h = harness();
    h.sockets[0]!.open();
    h.sockets[0]!.shut(code, reason);
    expect(h.errors).toEqual([text]);
    expect(h.waits).toHaveLength(0);
  });

  it('switching off cancels a pending reconnection', () => {
    const h = harness();
    h.sockets[0]!.open();
    h.sockets[0]!.shut(1006);
    h.port.close();
    expect(h.waits[0]!.cancelled).toBe(true);
  });

  it('sends stop before closing an open socket, and is silent about its own close', () => {
    const h = harness();
    h.sockets[0]!.open();
    h.port.close();
    h.sockets[0]!.onclose?.({ code: 1005, reason: '' });
    expect(h.sockets[0]!.sent).toEqual(['uci', 'stop']);
    expect(h.errors).toEqual([]);
  });

  it.each([
    ['error CUDA device not found', "El motor no troba la targeta gràfica del servidor. Avisa l'administrador."],
    ['error bad fen', 'Error del motor: bad fen'],
  ])('shows the error line %s', (line, text) => {
    const h = harness();
    h.sockets[0]!.open();
    h.sockets[0]!.onmessage?.({ data: line });
    expect(h.errors).toEqual([text]);
  });

  it('opens nothing without a sign-in token', () => {
    const h = harness(null);
    expect(h.sockets).toHaveLength(0);
    expect(h.errors).toEqual(['Sessió caducada; torna a entrar.']);
  });
});
