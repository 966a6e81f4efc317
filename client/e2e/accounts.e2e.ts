import { createHash, randomBytes, randomUUID } from 'node:crypto';
import { describe, expect, inject, test } from 'vitest';
import ar from '../i18n/catalogue/ar.json';
import en from '../i18n/catalogue/en.json';
import { register_user, sign_in } from './accounts';
import { use_browser } from './browser';

const browser = use_browser();

const path_of = (url: string) => new URL(url).pathname;

describe('accounts in the browser', () => {
  test('register, pass the first-use screen, sign out and sign in again', async () => {
    const page = await browser.new_page();
    const email = `new-${randomUUID()}@example.test`;
    await page.goto('/register');
    await page.getByLabel(en.register.name).fill('Nuria Roca');
    await page.getByLabel(en.register.email).fill(email);
    await page.getByLabel(en.register.password, { exact: true }).fill('a long password');

    await page.getByRole('button', { name: en.register.submit }).click();
    await expect.poll(() => page.getByRole('alert').textContent()).toBe(en.register.errors.accept);

    await page.getByLabel(en.register.accept).check();
    await page.getByRole('button', { name: en.register.submit }).click();
    await page.waitForURL('**/onboarding');
    await page.getByRole('button', { name: en.onboarding.skip }).click();
    await page.waitForURL((url) => path_of(url.href) === '/');
    await expect.poll(() => page.title()).toBe(`${en.nav.sections.home} — Quillmate`);

    await page.getByRole('button', { name: en.nav.userMenu }).click();
    await page.getByRole('menuitem', { name: en.nav.signOut }).click();
    await page.waitForURL('**/login');
    expect(await page.evaluate(() => localStorage.getItem('token'))).toBeNull();

    await page.getByLabel(en.login.loginLabel).fill(email);
    await page.getByLabel(en.login.passwordLabel, { exact: true }).fill('not the password');
    await page.getByRole('button', { name: en.login.submit }).click();
    await expect.poll(() => page.getByRole('alert').textContent()).toBe(en.login.errors.invalid_credentials);

    await page.getByLabel(en.login.passwordLabel, { exact: true }).fill('a long password');
    await page.getByRole('button', { name: en.login.submit }).click();
    await expect.poll(() => page.title()).toBe(`${en.nav.sections.home} — Quillmate`);
    expect(path_of(page.url())).toBe('/');
  });

  test('an expired session asks for the password over the open screen, which stays', async () => {
    const account = await register_user();
    const page = await browser.new_page();
    await sign_in(page, account.token);
    await page.goto('/onboarding');
    await page.getByRole('button', { name: en.onboarding.skip }).click();
    await page.goto('/collections/7');
    await page.getByRole('heading', { name: en.screens.collection }).waitFor();

    // The server no longer knows the stored token; the next call is refused.
    await page.evaluate(() => localStorage.setItem('token', 'expired.token.value'));
    await page.evaluate(() => window.dispatchEvent(new Event('quillmate:prefs-refresh')));
    const dialog = page.getByRole('dialog');
    await dialog.getByRole('heading', { name: en.session.expiredTitle }).waitFor();

    await dialog.getByLabel(en.session.password, { exact: true }).fill('wrong password');
    await dialog.getByRole('button', { name: en.session.renew }).click();
    await expect.poll(() => dialog.getByRole('alert').textContent()).toBe(en.login.errors.invalid_credentials);

    await dialog.getByLabel(en.session.password, { exact: true }).fill(account.password);
    await dialog.getByRole('button', { name: en.session.renew }).click();
    await dialog.waitFor({ state: 'hidden' });
    expect(path_of(page.url())).toBe('/collections/7');
    expect(await page.evaluate(() => localStorage.getItem('token'))).not.toBe('expired.token.value');
    await page.getByRole('heading', { name: en.screens.collection }).waitFor();
  });

  test('the web side approves a desktop sign-in, which the desktop then collects', async () => {
    const account = await register_user();
    const page = await browser.new_page();
    await page.goto('/desktop-login?s=not-a-challenge');
    await page.getByRole('heading', { name: en.desktopLink.badTitle }).waitFor();

    const verifier = randomBytes(32).toString('base64url');
    const challenge = createHash('sha256').update(verifier).digest('hex');
    await sign_in(page, account.token);
    await page.goto(`/desktop-login?s=${challenge}`);
    await page.getByRole('heading', { name: en.desktopLink.title }).waitFor();
    await page.getByRole('button', { name: en.desktopLink.approve }).click();
    await page.getByRole('heading', { name: en.desktopLink.doneTitle }).waitFor();

    const claim = await fetch(new URL('/api/auth/desktop-link/claim', inject('base_url')), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ verifier }),
    });
    expect(claim.status).toBe(200);
    expect((await claim.json()).user.id).toBe(account.user.id);
  });

  test('Arabic turns the whole page, and the next loading screen, right to left', async () => {
    const page = await browser.new_page();
    await page.goto('/login');
    await page.getByRole('textbox', { name: en.common.language }).click();
    await page.getByRole('option', { name: 'العربية' }).click();
    await page.getByRole('heading', { name: ar.login.title }).waitFor();
    expect(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir])).toEqual(['ar', 'rtl']);

    // Held back scripts leave the loading screen up for the check.
    await page.route('**/assets/*.js', () => {});
    await page.reload({ waitUntil: 'commit' });
    await page.locator('#qm-loading').waitFor();
    expect(await page.locator('#qm-loading').getAttribute('dir')).toBe('rtl');
  });

  test.each([
    ['signed out', '/login', false],
    ['signed in', '/', true],
  ])('a mistyped address, %s, lands on %s', async (_, expected, signed_in) => {
    const page = await browser.new_page();
    if (signed_in) {
      const account = await register_user();
      await sign_in(page, account.token);
      await page.goto('/onboarding');
      await page.getByRole('button', { name: en.onboarding.skip }).click();
      await page.waitForURL((url) => path_of(url.href) === '/');
    }
    await page.goto('/no/such/page');
    await page.waitForURL((url) => path_of(url.href) === expected);
  });
});
