import { describe, expect, it } from 'vitest';
import type { BackendState } from './backend_state';
import { account_goes_to_cloud, cloud_route, is_cloud_family, requires_cloud_session } from './routing';

const CLOUD = 'https://cloud.example';
const LOCAL = 'http://127.0.0.1:4100';

function desktop(overrides: Partial<BackendState> = {}): BackendState {
  return {
    in_desktop_shell: true,
    local_api_base: LOCAL,
    local_backend_failed: false,
    cloud_base: CLOUD,
    token: 'local-token',
    cloud_token: 'cloud-token',
    ...overrides,
  };
}

describe('is_cloud_family', () => {
  it.each([
    ['/coaching/students', true],
    ['/assignments', true],
    ['/assignments/7?status=open', true],
    ['/groups/3/messages', true],
    ['/ideas/jobs', true],
    ['/help-videos/12', true],
    ['/help-videos', false],
    ['/repertoire-tasks/scan', true],
    ['/moderation/queue', true],
    ['/engine-shares', true],
    ['/online-auto-import/run', true],
    ['/lessons', true],
    ['/lessons/4', true],
    ['/lessonsx', false],
    ['/class', true],
    ['/class/ABC', true],
    ['/classes', false],
    ['/training/goals/log', true],
    ['/training/goals/log/2', false],
    ['/training/goals', false],
    ['/collections/1', false],
  ])('%s → %s', (path, expected) => {
    expect(is_cloud_family(path)).toBe(expected);
  });
});

describe('cloud_route on the desktop with a cloud session', () => {
  it.each([
    ['/preparation/report', true],
    ['/players', true],
    ['/players/search?q=carlsen', true],
    ['/playersx', false],
    ['/tolvek/games/5', true],
    ['/positions/tolvek-stats', true],
    ['/directe/recent', true],
    ['/directe/search?q=x', true],
    ['/directe/rounds', false],
    ['/users', true],
    ['/users/9/role', true],
    ['/usersettings', false],
    ['/admin/stats', true],
    ['/admin/other', false],
    ['/collections/online:42/games?page=2', true],
    ['/games/online:7', true],
    ['/games/online:7x', false],
    ['/games/online:', false],
    ['/collection-tags?cloud=1', true],
    ['/collection-tags', false],
    ['/collection-tags?cloud=0', false],
    ['/coaching/relations', true],
    ['/positions/stats?fen=x&referenceOnly=true', true],
    ['/positions/games?fen=x&player=Carlsen', true],
    ['/positions/stats?fen=x&referenceOnly=false', false],
    ['/positions/stats?fen=x&myGames=true', false],
    ['/positions/other?referenceOnly=true', false],
    ['/collections', false],
    ['/games/12/nodes', false],
    ['/auth/me', false],
  ])('%s → cloud %s', (path, to_cloud) => {
    expect(cloud_route(path, desktop())).toBe(to_cloud ? CLOUD : null);
  });
});

describe('cloud_route needs a working local backend and a cloud token', () => {
  it.each([
    ['no cloud token', desktop({ cloud_token: null })],
    ['local backend failed', desktop({ local_backend_failed: true })],
    ['no local backend', desktop({ local_api_base: null })],
    ['plain browser', desktop({ local_api_base: null, in_desktop_shell: false })],
  ])('%s: nothing goes to the cloud route', (_name, state) => {
    expect(cloud_route('/players/search', state)).toBeNull();
  });
});

describe('requires_cloud_session', () => {
  it.each([
    ['/preparation/summary?player=A', desktop({ cloud_token: null }), false],
    ['/positions/stats?referenceOnly=true', desktop({ cloud_token: null }), true],
    ['/positions/games?referenceOnly=true&player=A&player=B', desktop({ cloud_token: null }), false],
    ['/positions/stats?referenceOnly=true', desktop({ local_backend_failed: true, cloud_token: null }), false],
    ['/positions/stats?databaseIds=1,2', desktop({ cloud_token: null }), false],
    ['/players/search', desktop({ cloud_token: null }), false],
    ['/preparation/report', desktop(), false],
    ['/preparation/report', desktop({ local_backend_failed: true, cloud_token: null }), false],
    ['/preparation/report', desktop({ local_api_base: null, cloud_token: null }), false],
  ])('%s → %s', (path, state, expected) => {
    expect(requires_cloud_session(path, state)).toBe(expected);
  });
});

describe('account_goes_to_cloud', () => {
  it.each([
    ['desktop, cloud answering', desktop(), true, true],
    ['desktop, cloud silent', desktop(), false, false],
    ['desktop, no cloud configured', desktop({ cloud_base: '' }), true, false],
    ['desktop, no cloud sign-in yet', desktop({ cloud_token: null }), true, true],
    ['desktop, local backend failed', desktop({ local_backend_failed: true }), true, false],
    ['browser', desktop({ in_desktop_shell: false, local_api_base: null }), true, false],
  ])('%s', async (_, state, reachable, expected) => {
    expect(await account_goes_to_cloud(state, async () => reachable)).toBe(expected);
  });
});
