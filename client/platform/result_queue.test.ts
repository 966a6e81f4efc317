import { describe, expect, it, vi } from 'vitest';
import { ApiError } from './api_error';
import { create_result_queue, enqueue, outcome_of, RESULT_QUEUE_KEY, type QueuedResult } from './result_queue';
import { memory_storage } from './testing/memory_storage';

// What one call meets: "ok"; "lost" (stored, answer never came); "offline" (never arrived); a status.
type Fate = 'ok' | 'lost' | 'offline' | 401 | 400;

// A server that counts a line or attempt once per resultId and keeps the order calls were applied in.
function fake_server(fates: Fate[]) {
  const applied: string[] = [];
  const counted = new Set<string>();
  const sent: string[] = [];
  let run_open = false;
  let session_after_attempt = false;
  const pending: (() => void)[] = [];
  const send = (item: QueuedResult) =>
    new Promise<unknown>((resolve, reject) => {
      pending.push(() => {
        sent.push(item.kind);
        const fate = fates.shift() ?? 'ok';
        if (fate === 'offline') return reject(new ApiError(0, 'offline', 'network'));
        if (typeof fate === 'number') return reject(new ApiError(fate, 'refused'));
        const { resultId } = item.body as { resultId?: string };
        const state = item.body;
        if (item.kind === 'session') {
          if (state !== null && !run_open && applied.includes('attempt')) session_after_attempt = true;
          run_open = state !== null;
        }
        if (resultId === undefined || !counted.has(resultId)) {
          if (resultId !== undefined) counted.add(resultId);
          applied.push(item.kind);
          if (item.kind === 'attempt') run_open = false;
        }
        if (fate === 'lost') reject(new ApiError(0, 'lost', 'network'));
        else resolve({ kind: item.kind });
      });
    });
  // Answers every call that is out, and those the answers set off, until none is left.
  async function answer_all() {
    for (let rounds = 0; rounds < 50 && pending.length > 0; rounds++) {
      pending.splice(0).forEach((answer) => answer());
      await vi.waitFor(() => undefined);
      await Promise.resolve();
    }
  }
  return { send, answer_all, applied, sent, session_after_attempt: () => session_after_attempt };
}

function setup(fates: Fate[]) {
  const storage = memory_storage();
  const server = fake_server(fates);
  const log_error = vi.fn();
  let next = 0;
  const make = () => create_result_queue({ storage, send: server.send, new_id: () => `r${next++}`, log_error });
  const queue = make();
  queue.set_user('u1');
  return { storage, server, log_error, queue, make };
}

const line = (id: string) => ({ resultId: id, success: true, correctMoves: 2, wrongMoves: 0 });
const session = (n: number) => ({ v: 1, unvisited: Array.from({ length: n }, (_, i) => `leaf${i}`) });

describe('the result queue', () => {
  // A run of two lines: line, session save, line, attempt. The first call meets the fate named.
  it.each<[string, Fate[], { kept: boolean; dropped: number }]>([
    ['every call answered', [], { kept: false, dropped: 0 }],
    ['the answer lost after the server stored the line', ['lost'], { kept: true, dropped: 0 }],
    ['no answer, then success', ['offline'], { kept: true, dropped: 0 }],
    ['the sign-in expired', [401], { kept: true, dropped: 0 }],
    ['a refusal', [400], { kept: false, dropped: 1 }],
  ])('%s: each result counted once, no session save after its attempt', async (_name, fates, expected) => {
    const { storage, server, log_error, queue, make } = setup(fates);
    void queue.add('g1', 'line', line('a')).catch(() => undefined);
    void queue.add('g1', 'session', session(1));
    void queue.add('g1', 'line', line('b'));
    const attempt = queue.add('g1', 'attempt', { resultId: 'c', success: true });
    await server.answer_all();

    // A result kept for later stops its game's queue until the connection returns or the page loads.
    expect(queue.pending('g1')).toBe(expected.kept);
    if (expected.kept) {
      make().set_user('u1');
      await server.answer_all();
    }
    if (!expected.kept) await expect(attempt).resolves.toEqual({ kind: 'attempt' });
    expect(queue.pending('g1')).toBe(false);
    expect(storage.getItem(RESULT_QUEUE_KEY + 'u1')).toBeNull();
    const lines = server.applied.filter((kind) => kind === 'line').length;
    expect(lines).toBe(2 - expected.dropped);
    expect(server.applied.filter((kind) => kind === 'attempt')).toHaveLength(1);
    expect(server.session_after_attempt()).toBe(false);
    expect(log_error).toHaveBeenCalledTimes(expected.dropped);
  });

  it('sends one game in order and another game beside it', async () => {
    const { server, queue } = setup(['offline']);
    void queue.add('g1', 'line', line('a'));
    void queue.add('g1', 'attempt', { resultId: 'b', success: true });
    void queue.add('g2', 'line', line('c'));
    await server.answer_all();
    // g1's line met no answer, so its attempt waits; g2 went out.
    expect(server.sent).toEqual(['line', 'line']);
    expect(queue.pending('g1')).toBe(true);
    expect(queue.pending('g2')).toBe(false);
    queue.retry();
    await server.answer_all();
    expect(server.applied).toEqual(['line', 'line', 'attempt']);
  });

  it('keeps a user’s results through sign-out and sends them at that user’s next sign-in', async () => {
    const { server, queue } = setup(['offline']);
    void queue.add('g1', 'line', line('a'));
    await server.answer_all();
    queue.set_user(null);
    queue.set_user('u2');
    await server.answer_all();
    expect(server.applied).toEqual([]);
    queue.set_user('u1');
    await server.answer_all();
    expect(server.applied).toEqual(['line']);
  });
});

describe('a result given before the page knows its user', () => {
  it('waits for the user and then goes out under that user', async () => {
    const storage = memory_storage();
    const server = fake_server([]);
    const queue = create_result_queue({ storage, send: server.send, new_id: () => 'r1', log_error: vi.fn() });
    const answer = queue.add('g1', 'line', line('a'));
    queue.set_user('u1');
    await server.answer_all();
    await expect(answer).resolves.toEqual({ kind: 'line' });
    expect(server.applied).toEqual(['line']);
  });
});

describe('a newer unsent session save', () => {
  const item = (id: string, kind: QueuedResult['kind'], game_id = 'g1'): QueuedResult => ({ id, game_id, kind, body: null });
  const ids = (queue: QueuedResult[]) => queue.map((queued) => queued.id);

  it.each<[string, QueuedResult[], Set<string>, string[]]>([
    ['replaces the older one', [item('s1', 'session'), item('l1', 'line')], new Set(), ['l1', 's2']],
    ['follows an attempt that closed the older one', [item('s1', 'session'), item('a1', 'attempt')], new Set(), ['s1', 'a1', 's2']],
    ['leaves one already out', [item('s1', 'session')], new Set(['s1']), ['s1', 's2']],
    ['leaves another game’s', [item('s1', 'session', 'g2')], new Set(), ['s1', 's2']],
    ['leaves a learn save', [item('s1', 'learn-session')], new Set(), ['s1', 's2']],
  ])('%s', (_name, queue, in_flight, expected) => {
    expect(ids(enqueue(queue, item('s2', 'session'), in_flight))).toEqual(expected);
  });
});

describe('outcome_of', () => {
  it.each<[unknown, string]>([
    [new ApiError(0, 'x', 'network'), 'keep'],
    [new ApiError(401, 'x'), 'keep'],
    [new ApiError(400, 'x'), 'drop'],
    [new ApiError(404, 'x'), 'drop'],
    [new ApiError(503, 'x'), 'keep'],
    [new TypeError('x'), 'keep'],
  ])('%s → %s', (error, expected) => {
    expect(outcome_of(error)).toBe(expected);
  });
});
