import { describe, expect, it } from 'vitest';
import { wants_service_worker } from './service_worker';

const UA = {
  chrome_windows: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36',
  chrome_linux: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36',
  edge: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0',
  chrome_android: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Mobile Safari/537.36',
  chrome_ipad: 'Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Chrome/131.0.0.0 Mobile/15E148 Safari/604.1',
  firefox: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:133.0) Gecko/20100101 Firefox/133.0',
  safari: 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_2) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.2 Safari/605.1.15',
};

describe('wants_service_worker', () => {
  it.each([
    [UA.chrome_windows, false, true, 'app.example', true],
    [UA.chrome_linux, false, true, 'app.example', true],
    [UA.chrome_linux, false, false, 'localhost', true],
    [UA.chrome_linux, false, false, 'app.example', false],
    [UA.chrome_windows, true, true, 'app.example', false],
    [UA.edge, false, true, 'app.example', false],
    [UA.chrome_android, false, true, 'app.example', false],
    [UA.chrome_ipad, false, true, 'app.example', false],
    [UA.firefox, false, true, 'app.example', false],
    [UA.safari, false, true, 'app.example', false],
  ])('%s, desktop shell %s, secure %s, host %s → %s', (user_agent, in_desktop_shell, secure_context, hostname, wanted) => {
    expect(wants_service_worker({ user_agent, in_desktop_shell, secure_context, hostname })).toBe(wanted);
  });
});
