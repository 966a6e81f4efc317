// @vitest-environment jsdom
import { QueryClient } from '@tanstack/react-query';
import { cleanup, render, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { token_with } from '../platform/testing/tokens';
import { app_routes } from './routes';

const user = { id: '1', username: 'ann', displayName: 'Ann', email: 'a@x', isSystemAdmin: false, onboardingPending: false };

function serve(me: object) {
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string) => new Response(JSON.stringify(String(url).endsWith('/api/auth/me') ? me : {}), { status: 200 })),
  );
}

async function landing(path: string): Promise<string> {
  const router = createMemoryRouter(app_routes(new QueryClient()), { initialEntries: [path] });
  render(<RouterProvider router={router} />);
  let settled = '';
  await waitFor(() => {
    const { pathname, search } = router.state.location;
    settled = pathname + search;
    expect(router.state.navigation.state).toBe('idle');
  });
  // Let the session finish and any redirect that follows from it happen.
  await new Promise((resolve) => setTimeout(resolve, 20));
  return router.state.location.pathname + router.state.location.search || settled;
}

beforeEach(() => {
  localStorage.clear();
  vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('route table', () => {
  it.each([
    ['/no/such/page', '/login'],
    ['/collections/3', '/login'],
    ['/welcome', '/login'],
    ['/register', '/register'],
  ])('signed out: %s → %s', async (path, expected) => {
    serve(user);
    expect(await landing(path)).toBe(expected);
  });

  it.each([
    ['/no/such/page', '/', user],
    ['/training/white-repertoire', '/training/zones/white', user],
    ['/training/endgames', '/training/zones/endgames', user],
    ['/help/shortcuts', '/help/manual/shortcuts', user],
    ['/admin/import-sources', '/settings?section=imports', user],
    ['/admin/users', '/', user],
    ['/admin/users', '/admin/users', { ...user, isSystemAdmin: true }],
    ['/collections/3', '/onboarding', { ...user, onboardingPending: true }],
  ])('signed in: %s → %s', async (path, expected, me) => {
    localStorage.setItem('token', token_with({ userId: 1, iat: 1 }));
    serve(me);
    expect(await landing(path)).toBe(expected);
  });
});
