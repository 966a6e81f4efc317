import { local_active, type BackendState } from './backend_state';

export interface SplitPath {
  route: string;
  query: URLSearchParams;
}

export function split_path(path: string): SplitPath {
  const at = path.indexOf('?');
  return at < 0
    ? { route: path, query: new URLSearchParams() }
    : { route: path.slice(0, at), query: new URLSearchParams(path.slice(at + 1)) };
}

// A path segment naming an object of the cloud opened directly from the desktop.
export const ONLINE_SEGMENT = /\/online:\d+(?=\/|\?|$)/;

const FAMILY_PREFIXES = [
  '/coaching',
  '/assignments',
  '/groups',
  '/ideas',
  '/help-videos/',
  '/repertoire-tasks',
  '/moderation',
  '/engine-shares',
  '/online-auto-import',
  '/lessons/',
  '/class/',
];
const FAMILY_ROUTES = ['/training/goals/log', '/class', '/lessons'];

// Features that live only in the cloud account and whose ids need translating.
export function is_cloud_family(path: string): boolean {
  const { route } = split_path(path);
  return FAMILY_PREFIXES.some((prefix) => route.startsWith(prefix)) || FAMILY_ROUTES.includes(route);
}

function is_route_or_below(route: string, base: string): boolean {
  return route === base || route.startsWith(base + '/');
}

// Reference statistics (or a player's) come from the cloud's archive.
function asks_reference_positions({ route, query }: SplitPath): boolean {
  return (
    (route === '/positions/stats' || route === '/positions/games') &&
    (query.get('referenceOnly') === 'true' || query.has('player'))
  );
}

function needs_cloud(split: SplitPath): boolean {
  const { route, query } = split;
  return (
    route.startsWith('/preparation/') ||
    is_route_or_below(route, '/players') ||
    route.startsWith('/tolvek/') ||
    route.startsWith('/positions/tolvek-') ||
    route === '/directe/recent' ||
    route === '/directe/search' ||
    is_route_or_below(route, '/users') ||
    route === '/admin/stats' ||
    ONLINE_SEGMENT.test(route) ||
    (route.startsWith('/collection-tags') && query.get('cloud') === '1') ||
    is_cloud_family(route) ||
    asks_reference_positions(split)
  );
}

// The cloud base when this request must bypass the local backend, else null.
export function cloud_route(path: string, state: BackendState): string | null {
  if (!local_active(state) || state.cloud_token === null) return null;
  return needs_cloud(split_path(path)) ? state.cloud_base : null;
}

// Requests the local backend cannot answer and that have no cloud session to go to. A player's
// games (preparation, the explorer's player scope) are answered from the local collections instead.
export function requires_cloud_session(path: string, state: BackendState): boolean {
  if (!local_active(state) || state.cloud_token !== null) return false;
  const split = split_path(path);
  return asks_reference_positions(split) && !split.query.has('player');
}

// Account operations belong to the cloud account while the desktop runs on its local backend;
// with no cloud configured, or none answering, the local backend keeps its own accounts so that
// a first start without a network can still create one. The probe runs only when it could matter.
export async function account_goes_to_cloud(state: BackendState, cloud_reachable: () => Promise<boolean>): Promise<boolean> {
  return local_active(state) && state.cloud_base !== '' && (await cloud_reachable());
}
