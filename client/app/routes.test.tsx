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

// Where the app settles: the router idle on the expected path with a screen drawn there. A screen
// appears only once the session has loaded, so a redirect that follows from the session comes first.
async function expect_landing(path: string, expected: string): Promise<void> {
  const router = createMemoryRouter(app_routes(new QueryClient()), { initialEntries: [path] });
  const { container } = render(<RouterProvider router={router} />);
  // Screens load on demand, slowly on a busy machine: the timeout is a ceiling, not a wait.
  await waitFor(() => {
    const { pathname, search } = router.state.location;
    expect(pathname + search).toBe(expected);
    expect(router.state.navigation.state).toBe('idle');
    expect(container.querySelector('main')).not.toBeNull();
  }, { timeout: 10_000 });
}

beforeEach(() => {
  localStorage.clear();
  vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('route table', { timeout: 15_000 }, () => {
  it.each([
    ['/no/such/page', '/login'],
    ['/collections/3', '/login'],
    ['/welcome', '/login'],
    ['/register', '/register'],
  ])('signed out: %s → %s', async (path, expected) => {
    serve(user);
    await expect_landing(path, expected);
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
    await expect_landing(path, expected);
  });
});
