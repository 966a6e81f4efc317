// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { cleanup, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { switch_language } from '../i18n/i18n';
import LoginScreen from './login_screen';

// The desktop program built without a cloud address.
vi.mock('../platform/environment', () => ({ environment: { in_desktop_shell: true, default_cloud_url: '' } }));
vi.mock('../session/session_context', () => ({ useSession: () => ({ user: null, loading: false, store: {} }) }));
vi.mock('../preferences/preferences_context', () => ({ usePreferences: () => [{ language: 'en' }, () => {}] }));

beforeAll(() => switch_language('en'));
// What the component library asks of the browser and jsdom lacks.
beforeEach(() => {
  vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
});
afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.unstubAllGlobals();
});

describe('desktop sign-in screen', () => {
  it('offers the browser link only when there is a cloud to link with', () => {
    const cases: [string, string | null, boolean][] = [
      ['no cloud address anywhere', null, false],
      ['a server address chosen in the settings', 'https://cloud.example', true],
    ];
    for (const [what, server_url, linked] of cases) {
      if (server_url) localStorage.setItem('serverUrl', server_url);
      render(
        <MantineProvider>
          <MemoryRouter initialEntries={['/login']}>
            <LoginScreen />
          </MemoryRouter>
        </MantineProvider>,
      );
      expect([what, screen.queryByRole('button', { name: 'Sign in with Google or Apple' }) !== null]).toEqual([what, linked]);
      expect([what, screen.queryByText('No cloud configured') !== null]).toEqual([what, !linked]);
      cleanup();
      localStorage.clear();
    }
  });
});
