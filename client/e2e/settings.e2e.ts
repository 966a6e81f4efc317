import { describe, expect, inject, test } from 'vitest';
import ar from '../i18n/catalogue/ar.json';
import en from '../i18n/catalogue/en.json';
import { STORAGE_KEYS } from '../platform/backend_state';
import { api_call, ready_user, sign_in } from './accounts';
import { use_browser } from './browser';
import { open_game } from './game_board';

const browser = use_browser();

describe('settings', () => {
  test('the server address: tested by its health answer alone, saved normalised, and a new address signs out', async () => {
    const owner = await ready_user();
    const page = await browser.new_page();
    // Signed in once, not at every load, so that leaving the old server's session shows.
    await page.goto('/login');
    await page.evaluate(({ key, value }) => localStorage.setItem(key, value), { key: STORAGE_KEYS.token, value: owner.token });
    await page.goto('/settings?section=connection');
    const address = page.getByRole('textbox', { name: en.settings.cloudUrl });
    await page.getByText(en.settings.dataOnServer.replace('{{server}}', en.settings.defaultServer)).waitFor();

    const host = new URL(inject('base_url')).host;
    const test_address = async (text: string) => {
      await address.fill(text);
      await page.getByRole('button', { name: en.settings.testBtn }).click();
      return page.getByRole('status').filter({ hasText: new RegExp(`${en.settings.testOk}|${en.settings.testFailed}`) }).textContent();
    };
    expect(await test_address(host)).toContain(en.settings.testOk);
    // The program's own pages answer every path with 200; only the health JSON counts.
    expect(await test_address(`${host}/elsewhere`)).toContain(en.settings.testFailed);
    expect(await test_address('127.0.0.1:9')).toContain(en.settings.testFailed);

    // Saving what is already stored keeps the session.
    await address.fill('');
    await page.getByRole('button', { name: en.settings.saveBtn }).click();
    await page.getByText(en.settings.connectionSaved).waitFor();

    await address.fill(`${host}/`);
    await page.getByRole('button', { name: en.settings.saveBtn }).click();
    await page.waitForURL('**/login');
    const stored = await page.evaluate((keys) => [localStorage.getItem(keys.server_url), localStorage.getItem(keys.token)], STORAGE_KEYS);
    expect(stored).toEqual([`http://${host}`, null]);
  });

  test('tags of both kinds made, a duplicate name refused, renamed, recoloured and deleted', async () => {
    const owner = await ready_user();
    await api_call(owner, 'POST', '/api/tags', { name: 'Sacrifice', color: '#ef4444' });
    const page = await browser.new_page();
    await sign_in(page, owner.token);
    await page.goto('/settings?section=tags');
    const collections = page.getByRole('region', { name: en.settingsTags.collectionTitle });
    const moves = page.getByRole('region', { name: en.settingsTags.moveTitle });
    await collections.getByText(en.settingsTags.none).waitFor();

    await collections.getByLabel(en.settingsTags.newTag).fill('Openings');
    await collections.getByRole('button', { name: en.settingsTags.add }).click();
    await collections.getByRole('textbox', { name: en.settingsTags.name }).first().waitFor();
    expect(await collections.getByRole('textbox', { name: en.settingsTags.name }).inputValue()).toBe('Openings');
    const made = await api_call<{ name: string; color: string }[]>(owner, 'GET', '/api/collection-tags');
    expect(made).toEqual([expect.objectContaining({ name: 'Openings', color: '#3b82f6' })]);

    // A move tag renamed to a name it already has is refused with the catalogue's words and keeps its name.
    await moves.getByLabel(en.settingsTags.newTag).fill('Mistake');
    await moves.getByRole('button', { name: en.settingsTags.add }).click();
    await moves.getByRole('textbox', { name: en.settingsTags.name }).nth(1).waitFor();
    const mistake = moves.getByRole('textbox', { name: en.settingsTags.name }).first();
    expect(await mistake.inputValue()).toBe('Mistake');
    await mistake.fill('Sacrifice');
    await mistake.press('Enter');
    await page.getByText(en.tags.nameExists).waitFor();
    await mistake.fill('Blunder');
    await mistake.press('Enter');
    await expect.poll(async () => (await api_call<{ name: string }[]>(owner, 'GET', '/api/tags')).map((tag) => tag.name)).toEqual(['Blunder', 'Sacrifice']);

    await moves.getByRole('textbox', { name: en.settingsTags.color }).nth(1).fill('#22c55e');
    await moves.getByRole('textbox', { name: en.settingsTags.color }).nth(1).blur();
    await expect.poll(async () => (await api_call<{ name: string; color: string }[]>(owner, 'GET', '/api/tags')).find((tag) => tag.name === 'Sacrifice')?.color).toBe('#22c55e');

    await moves.getByRole('button', { name: en.settingsTags.delete.replace('{{name}}', 'Blunder') }).click();
    await page.getByRole('dialog').getByRole('button', { name: en.settingsTags.deleteButton }).click();
    await expect.poll(async () => (await api_call<{ name: string }[]>(owner, 'GET', '/api/tags')).map((tag) => tag.name)).toEqual(['Sacrifice']);
  });

  test('in Arabic: merida pieces, a board theme and the figurine set reach the game', async () => {
    const owner = await ready_user();
    await api_call(owner, 'PATCH', '/api/auth/preferences', { language: 'ar', notation: 'san' });
    const collection = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Figurines' });
    const { gameId } = await api_call<{ gameId: string }>(owner, 'POST', `/api/collections/${collection.id}/import-one`, {
      pgn: '[White "Carlsen"]\n[Black "Caruana"]\n[Result "*"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *',
    });
    const page = await browser.new_page();
    await sign_in(page, owner.token);
    await page.goto('/settings?section=board');
    await page.getByRole('heading', { name: ar.settings.sections.board }).waitFor();
    expect(await page.evaluate(() => document.dir)).toBe('rtl');

    const choose = async (group: string, choice: string) => {
      const button = page.getByRole('group', { name: group }).getByRole('button', { name: choice, exact: true });
      await button.click();
      await expect.poll(() => button.getAttribute('aria-pressed')).toBe('true');
    };
    await choose(ar.settings.pieceSet, ar.settings.pieceSets.merida);
    await choose(ar.settings.boardTheme, ar.settings.boardThemes.blue);
    await page.getByText(`${ar.settings.notations.figurine} (♘f3)`).click();
    await choose(ar.settings.figurineSet, ar.settings.figurineSets.serif);
    await expect
      .poll(() => api_call(owner, 'GET', '/api/auth/preferences'))
      .toMatchObject({ pieceSet: 'merida', boardTheme: 'blue', notation: 'figurine', figurineSet: 'serif' });

    await open_game(page, gameId);
    const king = page.locator('[data-testid=game-board] .cg-wrap piece.king.white');
    expect(await king.evaluate((element) => getComputedStyle(element).backgroundImage)).toContain('/pieces/merida/wk.svg');
    const squares = await page.locator('[data-testid=game-board] cg-board').evaluate((element) => getComputedStyle(element).backgroundColor);
    expect(squares).toBe('rgb(222, 227, 230)');
    // The serif set draws solid figurines in its own typeface; the letters' moves are untouched.
    const knight = page.getByTestId('notation').locator('.san').nth(2);
    expect(await knight.textContent()).toBe('♞f3');
    expect(await knight.evaluate((element) => getComputedStyle(element).fontFamily)).toContain('Serif');
    expect(await page.getByTestId('notation').locator('.san').first().textContent()).toBe('e4');

    // The outline set, chosen again in the settings, is what the game then shows.
    await page.goto('/settings?section=board');
    await choose(ar.settings.figurineSet, ar.settings.figurineSets['sans-outline']);
    await open_game(page, gameId);
    expect(await page.getByTestId('notation').locator('.san').nth(4).textContent()).toBe('♗b5');
  });
});
