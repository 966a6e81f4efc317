import { describe, expect, it } from 'vitest';
import { detect_client_platform } from './client_platform';

const UA = {
  windows: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36 Edg/120.0',
  mac: 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_2) AppleWebKit/605.1.15 (KHTML, like Gecko)',
  linux: 'Mozilla/5.0 (X11; Ubuntu; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)',
};

describe('detect_client_platform', () => {
  it.each([
    [true, UA.windows, 'windows'],
    [true, UA.mac, 'mac'],
    [true, UA.linux, 'linux'],
    [true, '', 'linux'],
    [false, UA.windows, 'web'],
    [false, UA.linux, 'web'],
  ])('desktop shell %s, %s → %s', (in_desktop_shell, user_agent, platform) => {
    expect(detect_client_platform({ in_desktop_shell, user_agent })).toBe(platform);
  });
});
