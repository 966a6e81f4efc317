import { randomUUID } from 'node:crypto';
import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in, type TestUser } from './accounts';
import { use_browser } from './browser';
import { current_move, move, open_game } from './game_board';

const browser = use_browser();

async function collection(owner: TestUser, name: string, uses: string[], games: string[]) {
  const { id } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name, uses });
  const ids: string[] = [];
  for (const pgn of games) ids.push((await api_call<{ gameId: string }>(owner, 'POST', `/api/collections/${id}/import-one`, { pgn })).gameId);
  return { id, ids };
}

const pgn = (white: string, black: string, moves: string) => `[White "${white}"]\n[Black "${black}"]\n[Result "*"]\n\n${moves} *`;

const card = (page: Page, name: string) => page.locator(`.zone-card[aria-label="${name}"]`);
const area = (page: Page, name: string) => page.getByRole('region', { name });

// The screen shows a change at once; a reload must wait for the server to have it.
async function saved(page: Page, change: () => Promise<void>) {
  const answer = page.waitForResponse((response) => response.request().method() === 'PATCH' && response.url().includes('/api/collections/'));
  await change();
  expect((await answer).ok()).toBe(true);
}

describe('training in the browser', () => {
  test('a zone card dragged to the Library and back, and its training switch, stay after a reload', async () => {
    const owner = await ready_user();
    await collection(owner, 'Italian', ['repertoire_white'], []);
    await collection(owner, 'London', ['repertoire_white'], []);
    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    await page.goto('/training/zones/white');
    const active = area(page, en.repZone.activeZone);
    const library = area(page, en.repZone.library);
    await card(page, 'Italian').waitFor();
    await library.getByText(en.repZone.libraryEmpty).waitFor();

    await saved(page, () => card(page, 'Italian').dragTo(library));
    await library.locator(card(page, 'Italian')).waitFor();
    await page.reload();
    await library.locator(card(page, 'Italian')).waitFor();
    expect(await active.locator('.zone-card').count()).toBe(1);

    await saved(page, () => card(page, 'Italian').dragTo(active));
    await active.locator(card(page, 'Italian')).waitFor();
    const training = card(page, 'London').getByRole('switch');
    const was = await training.isChecked();
    await saved(page, () => training.click());
    await page.reload();
    await active.locator(card(page, 'Italian')).waitFor();
    await library.getByText(en.repZone.libraryEmpty).waitFor();
    expect(await card(page, 'London').getByRole('switch').isChecked()).toBe(!was);
  });

  test('the repertoire panel shows the tree of a repertoire position and plays its move; elsewhere there is no match', async () => {
    const owner = await ready_user();
    await collection(owner, 'Open games', ['repertoire_white'], [pgn('Me', 'Rep', '1. e4 e5 2. Nf3 Nc6')]);
    const played = await collection(owner, 'Played', [], [pgn('Me', 'Club', '1. e4 c5 2. Nf3')]);
    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    await open_game(page, played.ids[0]!);
    await move(page, 'e4').click();
    await current_move(page, 'e4').waitFor();
    await page.locator('.panel-header[data-view="rep"]').click();

    const panel = page.locator('.repertoire-panel');
    await panel.getByRole('button', { name: `${en.rep.white} (1)` }).waitFor();
    const e5 = panel.locator('.ref-explorer tr').filter({ has: page.getByRole('button', { name: 'e5', exact: true }) });
    await e5.getByRole('button', { name: 'e5', exact: true }).click();
    await page.locator('.panel-header[data-view="moves"]').click();
    await current_move(page, 'e5').waitFor();

    await move(page, 'c5').click();
    await page.locator('.panel-header[data-view="rep"]').click();
    await panel.getByText(en.rep.noMatch).waitFor();
  });

  test('recorded attempts show in the game list, and a game is marked not trainable and back', async () => {
    const owner = await ready_user();
    const rep = await collection(owner, 'Sicilian', ['repertoire_black'], [pgn('A', 'Me', '1. e4 c5 2. Nf3 d6'), pgn('B', 'Me', '1. e4 c5 2. c3 Nf6')]);
    const three_days_ago = new Date(Date.now() - 3 * 86_400_000).toISOString();
    await api_call(owner, 'POST', `/api/training/games/${rep.ids[0]}/attempt`, {
      resultId: randomUUID(),
      at: three_days_ago,
      success: true,
      correctMoves: 4,
      wrongMoves: 1,
      linesTrained: 2,
      linesTotal: 3,
      lineBased: true,
    });
    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    await page.goto(`/collections/${rep.id}`);

    const row = (white: string) => page.locator('.game-table tbody tr').filter({ has: page.getByRole('cell', { name: white, exact: true }) });
    const trained = row('A');
    await trained.locator('.training-cell').waitFor();
    expect(await trained.locator('.training-cell').innerText()).toContain('67%');
    await trained.locator('.training-cell[data-state="learning"] .training-dot').waitFor();
    await trained.getByRole('img', { name: en.training.due }).waitFor();
    await row('B').getByRole('link', { name: en.training.start }).waitFor();

    const menu = (white: string) => row(white).getByRole('button', { name: en.collection.gameMenu.replace('{{white}}', white).replace('{{black}}', 'Me') });
    await menu('A').click();
    await page.getByRole('menuitem', { name: en.ctx.markNotTrainable }).click();
    await trained.getByText(en.training.excluded).waitFor();
    await page.reload();
    await trained.getByText(en.training.excluded).waitFor();
    await menu('A').click();
    await page.getByRole('menuitem', { name: en.ctx.markTrainable }).click();
    await trained.locator('.training-cell', { hasText: '67%' }).waitFor();
  });
});
