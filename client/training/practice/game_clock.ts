import type { Side } from './practice_catalogue';

// Both clocks as a pure function of monotonic time: the side to move has spent (now - since) of what it held.
export interface Clocks {
  left: Record<Side, number>; // milliseconds at the start of the current turn
  turn: Side;
  since: number; // monotonic ms when the current turn began
  running: boolean;
}

export const start_clocks = (initial_ms: number, turn: Side, now: number): Clocks => ({ left: { w: initial_ms, b: initial_ms }, turn, since: now, running: true });

export function time_left(clocks: Clocks, side: Side, now: number): number {
  const spent = clocks.running && side === clocks.turn ? now - clocks.since : 0;
  return Math.max(0, clocks.left[side] - spent);
}

// The side whose time has run out, if any.
export const flagged = (clocks: Clocks, now: number): Side | null => (clocks.running && time_left(clocks, clocks.turn, now) === 0 ? clocks.turn : null);

// A move at `now`: the mover keeps what is left plus the increment, and the other clock starts.
export function clocks_after_move(clocks: Clocks, now: number, increment_ms: number): Clocks {
  const mover = clocks.turn;
  return { ...clocks, left: { ...clocks.left, [mover]: time_left(clocks, mover, now) + increment_ms }, turn: mover === 'w' ? 'b' : 'w', since: now };
}

export const stop_clocks = (clocks: Clocks, now: number): Clocks => ({ ...clocks, left: { w: time_left(clocks, 'w', now), b: time_left(clocks, 'b', now) }, since: now, running: false });

// m:ss with the seconds rounded up, so 0:00 means the flag has fallen.
export function clock_text(ms: number): string {
  const seconds = Math.ceil(Math.max(0, ms) / 1000);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

export const LOW_TIME_MS = 20_000;
