import { describe, expect, it } from 'vitest';
import type { BackendState } from '../platform/backend_state';
import { share_place, shared_link, type SharePlace } from './share_place';

const CLOUD = 'https://cloud.example';
const BROWSER: BackendState = {
  in_desktop_shell: false,
  local_api_base: null,
  local_backend_failed: false,
  cloud_base: '',
  token: 't',
  cloud_token: null,
};
const DESKTOP: BackendState = { ...BROWSER, in_desktop_shell: true, local_api_base: 'http://127.0.0.1:4100', cloud_base: CLOUD, cloud_token: 'c' };

describe('where a shared game link lives', () => {
  it.each<[string, BackendState, string, SharePlace]>([
    ['a browser on the site itself', BROWSER, 'https://quillmate.example', { kind: 'here', base: 'https://quillmate.example' }],
    ['a browser set to another server', { ...BROWSER, cloud_base: 'https://mine.example' }, 'https://quillmate.example', { kind: 'here', base: 'https://mine.example' }],
    ['the desktop signed in to the cloud', DESKTOP, 'quillmate://app', { kind: 'cloud', base: CLOUD }],
    ['the desktop without a cloud sign-in', { ...DESKTOP, cloud_token: null }, 'quillmate://app', { kind: 'needs_cloud' }],
    ['the desktop without a cloud address', { ...DESKTOP, cloud_base: '' }, 'quillmate://app', { kind: 'needs_cloud' }],
    ['the desktop working on the cloud alone', { ...DESKTOP, local_backend_failed: true, cloud_token: null }, 'quillmate://app', { kind: 'here', base: CLOUD }],
    [
      'the desktop with neither a database nor a cloud address',
      { ...DESKTOP, local_backend_failed: true, cloud_base: '' },
      'quillmate://app',
      { kind: 'needs_cloud' },
    ],
  ])('on %s', (_name, state, origin, place) => {
    expect(share_place(state, origin)).toEqual(place);
  });

  it('joins the address and the token without a doubled slash', () => {
    expect(shared_link('https://cloud.example/', 'AbC_-9')).toBe('https://cloud.example/shared/AbC_-9');
  });
});
