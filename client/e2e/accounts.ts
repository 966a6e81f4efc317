import { randomUUID } from 'node:crypto';
import type { Page } from 'playwright-core';
import { inject } from 'vitest';
import { STORAGE_KEYS } from '../platform/backend_state';

export interface TestUser {
  email: string;
  password: string;
  token: string;
  user: { id: string; username: string; displayName: string };
}

async function post_json(path: string, body: unknown): Promise<unknown> {
  const response = await fetch(new URL(path, inject('base_url')), {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`POST ${path} answered ${response.status}: ${await response.text()}`);
  return response.json();
}

// A new account, signed in through the REST API; the e-mail is unique across test files.
export async function register_user(): Promise<TestUser> {
  const email = `player-${randomUUID()}@example.test`;
  const password = 'correct horse battery';
  await post_json('/api/auth/register', { name: 'Test Player', email, password, website: '', lang: 'en' });
  const { token, user } = (await post_json('/api/auth/login', { login: email, username: email, password })) as Pick<TestUser, 'token' | 'user'>;
  return { email, password, token, user };
}

// The page starts signed in: the token is in storage before the application's first script runs.
export async function sign_in(page: Page, token: string): Promise<void> {
  await page.context().addInitScript(({ key, value }) => localStorage.setItem(key, value), { key: STORAGE_KEYS.token, value: token });
}

// A signed-in user who has already passed the first-use screen.
export async function ready_user(): Promise<TestUser> {
  const account = await register_user();
  await api_call(account, 'PATCH', '/api/auth/profile', { onboardingPending: false });
  return account;
}

// A REST call as the user; the answer's JSON, or an error naming the status.
export async function api_call<T = unknown>(account: TestUser, method: string, path: string, body?: unknown): Promise<T> {
  const response = await fetch(new URL(path, inject('base_url')), {
    method,
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${account.token}` },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`${method} ${path} answered ${response.status}: ${await response.text()}`);
  return (response.status === 204 ? undefined : await response.json()) as T;
}
