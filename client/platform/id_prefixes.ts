import { is_digits, is_object, rewrite_objects } from './json_walk';

const ONLINE_ID = /^online:(\d+)$/;

// Cloud objects opened from the desktop carry "online:"; the cloud knows them by number.
export function strip_online_segments(path: string): string {
  const at = path.indexOf('?');
  const route = at < 0 ? path : path.slice(0, at);
  return route.replace(/\/online:(\d+)(?=\/|$)/g, '/$1') + (at < 0 ? '' : path.slice(at));
}

// Same for every string of a JSON request body; other bodies pass unchanged.
export function strip_online_strings(body: string): string {
  let parsed: unknown;
  try {
    parsed = JSON.parse(body);
  } catch {
    return body;
  }
  const strip = (value: unknown): unknown => {
    if (typeof value === 'string') return value.replace(ONLINE_ID, '$1');
    if (Array.isArray(value)) return value.map(strip);
    if (is_object(value)) return Object.fromEntries(Object.entries(value).map(([key, child]) => [key, strip(child)]));
    return value;
  };
  return JSON.stringify(strip(parsed));
}

const ONLINE_REFERENCES = ['gameId', 'databaseId', 'linkedModelId'];
const SINGLE_ONLINE_OBJECT = /^\/(games|collections)\/online:\d+$/;

function prefix(object: Record<string, unknown>, key: string, with_prefix: string): void {
  const value = object[key];
  if (is_digits(value)) object[key] = with_prefix + value;
}

// Answers to "online:" paths: ids in them refer to the cloud and must stay marked.
export function add_online_prefixes(answer: unknown, route: string): unknown {
  const translated = rewrite_objects(answer, (object, array_key) => {
    for (const key of ONLINE_REFERENCES) prefix(object, key, 'online:');
    if (array_key === 'games') prefix(object, 'id', 'online:');
  });
  if (SINGLE_ONLINE_OBJECT.test(route) && is_object(translated)) prefix(translated, 'id', 'online:');
  return translated;
}

// Cloud answers to other paths: games without a local copy open through their "cloud:" id.
export function mark_cloud_ids(answer: unknown): unknown {
  return rewrite_objects(answer, (object, array_key) => {
    prefix(object, 'gameId', 'cloud:');
    if (array_key === 'games' || array_key === 'topGames') prefix(object, 'id', 'cloud:');
  });
}
