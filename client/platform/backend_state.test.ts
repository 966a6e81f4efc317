import { describe, expect, it } from 'vitest';
import { default_base, local_active, local_failed, read_backend_state } from './backend_state';
import { memory_storage } from './testing/memory_storage';

const CLOUD = 'https://cloud.example';
const LOCAL = 'http://127.0.0.1:4100';

interface Case {
  name: string;
  desktop: boolean;
  stored: Record<string, string>;
  base: string;
  active: boolean;
  failed: boolean;
}

describe('backend state', () => {
  it.each<Case>([
    { name: 'browser, default cloud', desktop: false, stored: {}, base: CLOUD, active: false, failed: false },
    { name: 'browser, chosen server', desktop: false, stored: { serverUrl: 'https://mine.example' }, base: 'https://mine.example', active: false, failed: false },
    { name: 'desktop with a running local backend', desktop: true, stored: { localApiBase: LOCAL }, base: LOCAL, active: true, failed: false },
    { name: 'desktop whose local backend failed', desktop: true, stored: { localApiBase: LOCAL, localBackendFailed: '1' }, base: CLOUD, active: false, failed: true },
    { name: 'failure flag without a local base', desktop: true, stored: { localBackendFailed: '1' }, base: CLOUD, active: false, failed: true },
    { name: 'failure flag outside the desktop shell', desktop: false, stored: { localApiBase: LOCAL, localBackendFailed: '1' }, base: CLOUD, active: false, failed: false },
    { name: 'empty local base counts as unset', desktop: true, stored: { localApiBase: '' }, base: CLOUD, active: false, failed: false },
  ])('$name', ({ desktop, stored, base, active, failed }) => {
    const state = read_backend_state(memory_storage(stored), { in_desktop_shell: desktop, default_cloud_url: CLOUD });
    expect(default_base(state)).toBe(base);
    expect(local_active(state)).toBe(active);
    expect(local_failed(state)).toBe(failed);
  });

  it('reads both tokens', () => {
    const state = read_backend_state(memory_storage({ token: 't', cloudToken: 'c' }), { in_desktop_shell: true, default_cloud_url: CLOUD });
    expect([state.token, state.cloud_token]).toEqual(['t', 'c']);
  });
});
