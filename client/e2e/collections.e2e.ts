import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { ready_user, sign_in, type TestUser } from './accounts';
import { use_browser } from './browser';

const browser = use_browser();

const fill = (text: string, values: Record<string, string>) => text.replace(/\{\{(\w+)\}\}/g, (_, key: string) => values[key] ?? '');

async function collections_page(account: TestUser): Promise<Page> {
  const page = await browser.new_page();
  await sign_in(page, account.token);
  await page.goto('/collections');
  await page.getByRole('heading', { name: en.screens.home }).waitFor();
  return page;
}

const card = (page: Page, name: string) => page.getByRole('listitem').filter({ has: page.getByRole('link', { name, exact: true }) });

async function menu_item(page: Page, name: string, item: string): Promise<void> {
  await page.getByRole('button', { name: fill(en.collections.menuFor, { name }) }).click();
  await page.getByRole('menuitem', { name: item, exact: true }).click();
}

describe('collections in the browser', () => {
  test('create, find, tag, share read-only, move to the library and back, delete', async () => {
    const owner = await ready_user();
    const friend = await ready_user();
    const name = 'Aperturas Ruy López';
    const page = await collections_page(owner);

    await page.getByRole('button', { name: en.collections.new }).click();
    const create = page.getByRole('dialog', { name: en.collections.newTitle });
    await create.getByLabel(en.collections.name, { exact: true }).fill(name);
    await create.getByLabel(en.collections.description).fill('Main lines of the Spanish');
    await create.getByLabel(en.uses.use_repertoire_white).check();
    await create.getByRole('button', { name: en.collections.create }).click();
    await page.waitForURL('**/collections/*');
    await page.getByRole('heading', { name }).waitFor();
    expect(await page.title()).toBe(`${name} — Quillmate`);
    await page.getByText(en.collection.emptyTitle).waitFor();

    await page.goto('/collections');
    await card(page, name).waitFor();
    const search = page.getByRole('searchbox', { name: en.collections.search });
    await search.fill('ruy lopez');
    await card(page, name).waitFor();
    await search.fill('siciliana');
    await page.getByText(en.collections.noneShown).waitFor();
    await search.fill('');

    await menu_item(page, name, en.collectionTags.title);
    const tags = page.getByRole('dialog', { name: en.collectionTags.title });
    await tags.getByLabel(en.collectionTags.newTag).fill('Openings');
    await tags.getByRole('button', { name: en.collectionTags.add }).click();
    await expect.poll(() => tags.getByRole('checkbox', { name: 'Openings' }).isChecked()).toBe(true);
    await tags.getByRole('button', { name: en.common.close }).click();
    await card(page, name).getByText('Openings').waitFor();
    await search.fill('openings');
    await card(page, name).waitFor();
    await search.fill('');

    await menu_item(page, name, en.access.share);
    const share = page.getByRole('dialog', { name: fill(en.access.title, { name }) });
    await share.getByLabel(en.access.username).fill(friend.user.username);
    await share.getByRole('button', { name: en.access.grant }).click();
    await share.getByText(friend.user.username, { exact: true }).waitFor();
    await share.getByRole('button', { name: en.common.close }).click();

    const friend_page = await collections_page(friend);
    await card(friend_page, name).getByText(en.access.readOnlyBadge).waitFor();
    // The owner's tags are the owner's alone.
    expect(await card(friend_page, name).getByText('Openings').count()).toBe(0);
    await friend_page.getByRole('button', { name: fill(en.collections.menuFor, { name }) }).click();
    expect(await friend_page.getByRole('menuitem', { name: en.collection.deleteTitle }).count()).toBe(0);

    await menu_item(page, name, en.collections.toLibrary);
    await card(page, name).waitFor({ state: 'detached' });
    await page.getByLabel(en.collections.library, { exact: true }).check();
    await card(page, name).getByText(en.collections.library, { exact: true }).waitFor();
    await menu_item(page, name, en.collections.toActive);
    await page.getByLabel(en.collections.library, { exact: true }).uncheck();
    await card(page, name).waitFor();

    // No games: safe deletion does not ask for the name.
    await menu_item(page, name, en.collection.deleteTitle);
    const remove = page.getByRole('dialog', { name: en.collection.deleteTitle });
    await remove.getByText(fill(en.collection.deleteEmptyWarning, { name })).waitFor();
    await remove.getByRole('button', { name: en.collection.deleteButton }).click();
    await card(page, name).waitFor({ state: 'detached' });
    await friend_page.reload();
    await friend_page.getByRole('heading', { name: en.screens.home }).waitFor();
    await friend_page.getByText(en.common.loading).waitFor({ state: 'detached' });
    expect(await card(friend_page, name).count()).toBe(0);
  });
});
