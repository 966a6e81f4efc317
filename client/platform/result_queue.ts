// Training results waiting for the server: kept in local storage per user until answered, sent per
// game in the order given, so a dropped connection loses no line and a session save never lands after
// the attempt that closed its run.
import { ApiError } from './api_error';
import type { KeyValueStorage } from './backend_state';

export type ResultKind = 'line' | 'attempt' | 'session' | 'learn-session';

export interface QueuedResult {
  id: string;
  game_id: string;
  kind: ResultKind;
  body: unknown;
}

export const RESULT_QUEUE_KEY = 'qmResultQueue:';

const SAVES: ReadonlySet<ResultKind> = new Set(['session', 'learn-session']);

// A newer save of a game replaces an older unsent one of the same kind, unless an attempt of that game
// lies between them: then the older save opens a run the attempt closes and the newer one must follow it.
export function enqueue(queue: QueuedResult[], item: QueuedResult, in_flight: ReadonlySet<string> = new Set()): QueuedResult[] {
  if (!SAVES.has(item.kind)) return [...queue, item];
  const replaced = new Set<string>();
  for (let i = queue.length - 1; i >= 0; i--) {
    const queued = queue[i]!;
    if (queued.game_id !== item.game_id) continue;
    if (queued.kind === 'attempt') break;
    if (queued.kind === item.kind && !in_flight.has(queued.id)) replaced.add(queued.id);
  }
  return [...queue.filter((queued) => !replaced.has(queued.id)), item];
}

export type Outcome = 'sent' | 'keep' | 'drop';

// No answer, a time-out or an expired sign-in: the server may come back or the user sign in again.
// Another refusal will not change on resending. Server faults are kept: they pass.
export function outcome_of(error: unknown): Outcome {
  if (!(error instanceof ApiError)) return 'keep';
  if (error.status === 0 || error.status === 401 || error.status === 408) return 'keep';
  return error.status >= 400 && error.status < 500 ? 'drop' : 'keep';
}

// The first unanswered result of every game: the ones that may go out now.
export function heads(queue: QueuedResult[]): QueuedResult[] {
  const seen = new Set<string>();
  return queue.filter((item) => !seen.has(item.game_id) && seen.add(item.game_id));
}

export function read_queue(storage: KeyValueStorage, user_id: string): QueuedResult[] {
  try {
    const parsed: unknown = JSON.parse(storage.getItem(RESULT_QUEUE_KEY + user_id) ?? '[]');
    return Array.isArray(parsed) ? parsed.filter(is_queued) : [];
  } catch {
    return [];
  }
}

function is_queued(value: unknown): value is QueuedResult {
  const item = value as Partial<QueuedResult> | null;
  return typeof item?.id === 'string' && typeof item.game_id === 'string' && typeof item.kind === 'string';
}

export interface ResultQueueDeps {
  storage: KeyValueStorage;
  send: (item: QueuedResult) => Promise<unknown>;
  new_id: () => string;
  log_error: (message: string, error: unknown) => void;
}

export function create_result_queue(deps: ResultQueueDeps) {
  let user: string | null = null;
  const in_flight = new Set<string>();
  // Games whose next result met no answer: they wait for the connection, the page or a sign-in.
  const held = new Set<string>();
  // Answers for callers of this page's life; a result left for a later page has no waiting caller.
  const waiting = new Map<string, { resolve: (answer: unknown) => void; reject: (error: unknown) => void }>();
  const listeners = new Set<() => void>();

  const load = () => (user === null ? [] : read_queue(deps.storage, user));
  function store(owner: string, queue: QueuedResult[]): void {
    if (queue.length === 0) deps.storage.removeItem(RESULT_QUEUE_KEY + owner);
    else deps.storage.setItem(RESULT_QUEUE_KEY + owner, JSON.stringify(queue));
    for (const listener of [...listeners]) listener();
  }

  function settle(owner: string, item: QueuedResult, result: { answer: unknown } | { error: unknown }): void {
    in_flight.delete(item.id);
    const outcome = 'answer' in result ? 'sent' : outcome_of(result.error);
    if (outcome === 'keep') {
      held.add(item.game_id);
      for (const listener of [...listeners]) listener();
      return;
    }
    store(
      owner,
      read_queue(deps.storage, owner).filter((queued) => queued.id !== item.id),
    );
    const caller = waiting.get(item.id);
    waiting.delete(item.id);
    if ('answer' in result) caller?.resolve(result.answer);
    else {
      deps.log_error(`Resultat de ${item.kind} descartat per a la partida ${item.game_id}`, result.error);
      caller?.reject(result.error);
    }
    if (owner === user) flush();
  }

  // Sends every game's next result unless one of that game is already out.
  function flush(): void {
    if (user === null) return;
    const owner = user;
    const busy = new Set(load().filter((item) => in_flight.has(item.id)).map((item) => item.game_id));
    for (const item of heads(load())) {
      if (busy.has(item.game_id) || held.has(item.game_id)) continue;
      in_flight.add(item.id);
      deps.send(item).then(
        (answer) => settle(owner, item, { answer }),
        (error: unknown) => settle(owner, item, { error }),
      );
    }
  }

  const unowned: QueuedResult[] = [];
  function keep(owner: string, item: QueuedResult): void {
    const before = read_queue(deps.storage, owner);
    const after = enqueue(before, item, in_flight);
    // A replaced save is never sent: nobody waits for it any more.
    for (const gone of before) if (!after.includes(gone)) waiting.delete(gone.id);
    store(owner, after);
  }

  function retry(): void {
    held.clear();
    flush();
  }

  return {
    // The signed-in user, or null; that user's results left from before go out now.
    set_user(id: string | null): void {
      if (id === user) return;
      user = id;
      if (user !== null) for (const item of unowned.splice(0)) keep(user, item);
      retry();
    },
    // Resolves with the server's answer once sent; a result kept for later leaves it pending.
    add(game_id: string, kind: ResultKind, body: unknown): Promise<unknown> {
      const item: QueuedResult = { id: deps.new_id(), game_id, kind, body };
      const answer = new Promise<unknown>((resolve, reject) => waiting.set(item.id, { resolve, reject }));
      // Given before the page knows its user (a screen's first step): held until it does.
      if (user === null) unowned.push(item);
      else {
        keep(user, item);
        flush();
      }
      return answer;
    },
    // The connection came back, or the sign-in was renewed.
    retry,
    pending: (game_id: string, kind?: ResultKind) => load().some((item) => item.game_id === game_id && (kind === undefined || item.kind === kind)),
    subscribe(listener: () => void): () => void {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  };
}

export type ResultQueue = ReturnType<typeof create_result_queue>;
