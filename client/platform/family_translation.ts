import { ApiError } from './api_error';
import { mark_cloud_ids } from './id_prefixes';
import { is_digits, is_object, type JsonObject } from './json_walk';
import type { IdDirection, IdMaps, OfflineLayer } from './offline_layer';

// Coaching, groups, assignments and tasks live in the cloud account; on the desktop their
// ids are translated so that screens can open the local copies of games and collections.

type Kind = keyof IdMaps;
type MapIds = OfflineLayer['map_ids'];

// One id found in an answer, and how to write back its local counterpart (if any).
interface Slot {
  kind: Kind;
  id: string;
  write(local: string | undefined): void;
}

const REQUEST_ROUTES = /^\/assignments|^\/repertoire-tasks\/scan|^\/groups\/[^/]+\/collections$/;
const REQUEST_FIELDS: [key: string, kind: Kind][] = [
  ['gameId', 'games'],
  ['collectionId', 'databases'],
];

// Local ids in a request body become cloud ids; one without a cloud counterpart is refused.
export async function translate_family_request(
  route: string,
  body: string | undefined,
  map_ids: MapIds,
): Promise<string | undefined> {
  if (body === undefined || !REQUEST_ROUTES.test(route)) return body;
  const parsed = parse_object(body);
  if (parsed === null) return body;
  const fields = REQUEST_FIELDS.filter(([key]) => is_digits(parsed[key]));
  if (fields.length === 0) return body;
  const ids = (kind: Kind) => fields.filter(([, k]) => k === kind).map(([key]) => parsed[key] as string);
  const maps = await look_up(map_ids, 'local', ids('games'), ids('databases'));
  const translated = { ...parsed };
  for (const [key, kind] of fields) {
    const cloud_id = maps[kind][parsed[key] as string];
    if (cloud_id === undefined) throw new ApiError(409, 'not_in_cloud', 'not_in_cloud');
    translated[key] = cloud_id;
  }
  return JSON.stringify(translated);
}

function parse_object(text: string): JsonObject | null {
  try {
    const parsed: unknown = JSON.parse(text);
    return is_object(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

// A failed lookup counts as finding nothing.
async function look_up(map_ids: MapIds, direction: IdDirection, games: string[], databases: string[]): Promise<IdMaps> {
  try {
    return await map_ids(direction, games, databases);
  } catch {
    return { games: {}, databases: {} };
  }
}

function look_up_slots(map_ids: MapIds, slots: Slot[]): Promise<IdMaps> {
  const ids = (kind: Kind) => [...new Set(slots.filter((s) => s.kind === kind).map((s) => s.id))];
  return look_up(map_ids, 'cloud', ids('games'), ids('databases'));
}

function list(value: unknown): JsonObject[] {
  return Array.isArray(value) ? value.filter(is_object) : [];
}

// The slot of `holder[key]`, which becomes the local id or keeps the cloud id as "cloud:…".
function local_or_cloud(holder: unknown, key: string, kind: Kind): Slot[] {
  if (!is_object(holder)) return [];
  const id = holder[key];
  if (!is_digits(id)) return [];
  return [{ kind, id, write: (local) => void (holder[key] = local ?? `cloud:${id}`) }];
}

function assignment_slots(answer: unknown): Slot[] {
  const assignments = Array.isArray(answer)
    ? list(answer)
    : is_object(answer) && Array.isArray(answer.created)
      ? list(answer.created)
      : list([answer]);
  return assignments.flatMap((a) => [
    ...local_or_cloud(a.game, 'id', 'games'),
    ...local_or_cloud(a.collection, 'id', 'databases'),
  ]);
}

function group_slots(answer: unknown): Slot[] {
  if (!is_object(answer)) return [];
  const shared = list(answer.collections).flatMap((entry) => {
    const id = entry.collectionId;
    if (!is_digits(id)) return [];
    const slot: Slot = {
      kind: 'databases',
      id,
      write: (local) => {
        entry.collectionId = local ?? `cloud:${id}`;
        entry.cloudId = id;
      },
    };
    return [slot];
  });
  const cards = list(answer.messages)
    .map((message) => message.payload)
    .filter((payload) => is_object(payload) && payload.kind === 'collection')
    .flatMap((payload) => local_or_cloud(payload, 'collectionId', 'databases'));
  const work = list(answer.items).flatMap((item) => [
    ...local_or_cloud(item.collection, 'id', 'databases'),
    ...local_or_cloud(item.game, 'id', 'games'),
  ]);
  return [...shared, ...cards, ...work];
}

function task_slots(answer: unknown): Slot[] {
  const tasks = Array.isArray(answer) ? list(answer) : is_object(answer) && 'kind' in answer ? [answer] : [];
  return tasks.flatMap((task) => [
    ...local_or_cloud(task.game, 'id', 'games'),
    ...local_or_cloud(task, 'workGameId', 'games'),
    ...local_or_cloud(task.payload, 'repGameId', 'games'),
    ...local_or_cloud(task.database, 'id', 'databases'),
  ]);
}

function shared_collection_slots(answer: unknown): Slot[] {
  if (!is_object(answer)) return [];
  return [...list(answer.sharedByMe), ...list(answer.sharedWithMe)].flatMap((entry) => {
    entry.localCollectionId = null;
    const id = entry.collectionId;
    if (!is_digits(id)) return [];
    const slot: Slot = { kind: 'databases', id, write: (local) => void (entry.localCollectionId = local ?? null) };
    return [slot];
  });
}

// Which ids of a family answer get translated; null: the answer only has its cloud ids marked.
function slots_for(route: string, answer: unknown): ((copy: unknown) => Slot[]) | null {
  if (route.startsWith('/assignments')) return assignment_slots;
  if (/^\/groups\/[^/]+\/(shared|messages|assignments)$/.test(route)) return group_slots;
  if (route.startsWith('/repertoire-tasks') && (Array.isArray(answer) || (is_object(answer) && 'kind' in answer))) {
    return task_slots;
  }
  if (route === '/coaching/shared-collections' || /^\/coaching\/relations\/[^/]+\/shared$/.test(route)) {
    return shared_collection_slots;
  }
  return null;
}

const SAVE_TO_MODEL = /^\/repertoire-tasks\/[^/]+\/save-to-model$/;

// The saved game may not be here yet: sync its collection (existing, or created just now) and look again.
async function translate_save_to_model(copy: unknown, layer: OfflineLayer): Promise<unknown> {
  if (!is_object(copy)) return copy;
  const game = local_or_cloud(copy, 'gameId', 'games');
  const target = local_or_cloud(copy, 'targetId', 'databases');
  const slots = [...game, ...target];
  let maps = await look_up_slots(layer.map_ids, slots);
  const [game_slot] = game;
  const [target_slot] = target;
  if (game_slot && target_slot && maps.games[game_slot.id] === undefined) {
    if (maps.databases[target_slot.id] !== undefined || copy.created === true) {
      await layer.sync_cloud_collection(target_slot.id).catch(() => {});
      maps = await look_up_slots(layer.map_ids, slots);
    }
  }
  for (const slot of slots) slot.write(maps[slot.kind][slot.id]);
  return copy;
}

// Answers of the cloud family, translated to this computer's numbering.
export async function translate_family_answer(route: string, answer: unknown, layer: OfflineLayer): Promise<unknown> {
  if (SAVE_TO_MODEL.test(route)) return translate_save_to_model(structuredClone(answer), layer);
  const collect = slots_for(route, answer);
  if (collect === null) return mark_cloud_ids(answer);
  const copy = structuredClone(answer);
  const slots = collect(copy);
  const maps = await look_up_slots(layer.map_ids, slots);
  for (const slot of slots) slot.write(maps[slot.kind][slot.id]);
  return copy;
}
