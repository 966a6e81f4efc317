import { describe, expect, it } from 'vitest';
import type { BackendState } from '../platform/backend_state';
import { engine_socket_url } from './socket_url';

const browser: BackendState = { in_desktop_shell: false, local_api_base: null, local_backend_failed: false, cloud_base: '', token: 't 1', cloud_token: null };
const desktop: BackendState = { in_desktop_shell: true, local_api_base: 'http://127.0.0.1:3199', local_backend_failed: false, cloud_base: 'https://cloud.example', token: 'local', cloud_token: 'cloud' };

describe('engine_socket_url', () => {
  it.each([
    ['a browser on the page origin', browser, 'sf', 'ws://app.test/api/engine/ws?token=t%201&engine=sf'],
    ['a browser with a cloud address', { ...browser, cloud_base: 'https://cloud.example' }, 'sf', 'wss://cloud.example/api/engine/ws?token=t%201&engine=sf'],
    ['the desktop: a server engine goes to the cloud with the cloud token', desktop, 'sf', 'wss://cloud.example/api/engine/ws?token=cloud&engine=sf'],
    ['the desktop: an engine of this computer stays local', desktop, 'local:3', 'ws://127.0.0.1:3199/api/engine/ws?token=local&engine=local%3A3'],
    ['the desktop without a cloud session', { ...desktop, cloud_token: null }, 'ext:9', 'ws://127.0.0.1:3199/api/engine/ws?token=local&engine=ext%3A9'],
    ['the desktop whose local server failed', { ...desktop, local_backend_failed: true }, 'sf', 'wss://cloud.example/api/engine/ws?token=local&engine=sf'],
  ])('%s', (_name, state, param, url) => {
    expect(engine_socket_url(state, param, 'http://app.test')).toBe(url);
  });

  it('has no address without a sign-in token', () => {
    expect(engine_socket_url({ ...desktop, token: null }, 'sf', 'http://app.test')).toBeNull();
  });
});
