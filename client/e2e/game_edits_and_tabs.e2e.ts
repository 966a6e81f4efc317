import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in, type TestUser } from './accounts';
import { use_browser } from './browser';
import { current_move, move, open_game, play } from './game_board';

const browser = use_browser();

interface Node {
  id: string;
  parentId: string | null;
  moveSan: string;
}

async function new_games(owner: TestUser, names: string[]): Promise<{ collection: string; games: string[] }> {
  const collection = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Club games' });
  const games: string[] = [];
  for (const white of names) {
    const game = await api_call<{ id: string }>(owner, 'POST', `/api/collections/${collection.id}/games`, { white, black: 'Opponent', result: '*' });
    games.push(game.id);
  }
  return { collection: collection.id, games };
}

// The stored tree as "parent SAN > SAN" lines, so a move hung on a removed node shows.
async function stored_tree(owner: TestUser, game: string): Promise<string[]> {
  const nodes = await api_call<Node[]>(owner, 'GET', `/api/games/${game}/moves`);
  const san = new Map(nodes.map((node) => [node.id, node.moveSan]));
  return nodes.map((node) => `${node.parentId === null ? 'start' : san.get(node.parentId)} > ${node.moveSan}`).sort();
}

// Picks an entry of a move's menu and confirms it.
async function confirmed_from_move_menu(page: Page, san: string, entry: string) {
  await move(page, san).click({ button: 'right' });
  await page.getByRole('menuitem', { name: entry }).click();
  await page.getByRole('menuitem', { name: en.annotation.confirmYes }).click();
}

describe('editing a game and its tabs in the browser', () => {
  test('after a trim or a delete the next move lands on the move that stayed', async () => {
    const owner = await ready_user();
    const { games } = await new_games(owner, ['Trim, Tester']);
    const page = await browser.new_page();
    await sign_in(page, owner.token);
    await open_game(page, games[0]!);

    await play(page, 'e2', 'e4', 'e4');
    await play(page, 'e7', 'e5', 'e5');
    await play(page, 'g1', 'f3', 'Nf3');

    // Trim from e5 while standing on Nf3: e5 becomes current and the next move follows it.
    await confirmed_from_move_menu(page, 'e5', en.annotation.truncate);
    await current_move(page, 'e5').waitFor();
    await move(page, 'Nf3').waitFor({ state: 'detached' });
    await play(page, 'b1', 'c3', 'Nc3');
    expect(await stored_tree(owner, games[0]!)).toEqual(['e4 > e5', 'e5 > Nc3', 'start > e4']);

    // Delete from e5 while standing on Nc3: the page goes to e4.
    await confirmed_from_move_menu(page, 'e5', en.annotation.deleteFrom);
    await current_move(page, 'e4').waitFor();
    await move(page, 'e5').waitFor({ state: 'detached' });
    await play(page, 'c7', 'c5', 'c5');
    expect(await stored_tree(owner, games[0]!)).toEqual(['e4 > c5', 'start > e4']);

    // The same after a reload: nothing stale is left on the page.
    await page.reload();
    await move(page, 'c5').click();
    await play(page, 'g1', 'f3', 'Nf3');
    expect(await stored_tree(owner, games[0]!)).toEqual(['c5 > Nf3', 'e4 > c5', 'start > e4']);
  });

  test('the game menu closes on Escape; a deleted game leaves the open tabs, and a tab whose game is gone closes itself', async () => {
    const owner = await ready_user();
    const { collection, games } = await new_games(owner, ['Alpha, Ann', 'Bravo, Bob', 'Charlie, Cy']);
    const [alpha, bravo, charlie] = games as [string, string, string];
    const page = await browser.new_page();
    await sign_in(page, owner.token);
    const tabs = page.getByRole('navigation', { name: en.game.tabs });

    await open_game(page, alpha);
    await open_game(page, bravo);
    await tabs.getByRole('link', { name: /Alpha/ }).waitFor();
    await tabs.getByRole('link', { name: /Bravo/ }).waitFor();

    // Escape in the game menu closes the menu and leaves the page where it is.
    const game_menu = page.getByRole('button', { name: en.game.menu, exact: true });
    await game_menu.click();
    await page.getByRole('menu').waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('menu').waitFor({ state: 'detached' });
    expect(new URL(page.url()).pathname).toBe(`/games/${bravo}`);

    await game_menu.click();
    await page.getByRole('menuitem', { name: en.collection.confirmDeleteGameTitle }).click();
    await page.getByRole('dialog', { name: en.collection.confirmDeleteGameTitle }).getByRole('button', { name: en.collection.confirmDeleteGameTitle }).click();
    await page.waitForURL(`**/collections/${collection}`);
    expect(await page.evaluate(() => sessionStorage.getItem('qmGameTabs'))).toBe(JSON.stringify([alpha]));

    await open_game(page, charlie);
    await tabs.getByRole('link', { name: /Charlie/ }).waitFor();
    expect(await tabs.getByRole('link').allTextContents()).toEqual([expect.stringMatching(/Alpha/), expect.stringMatching(/Charlie/)]);

    // Deleted for good elsewhere: its tab closes on the first click, with a word why.
    await api_call(owner, 'DELETE', `/api/games/${alpha}?hard=1`);
    await tabs.getByRole('link', { name: /Alpha/ }).click();
    await page.getByRole('alert').filter({ hasText: en.game.tabGone }).waitFor();
    await page.waitForURL(`**/games/${charlie}`);
    await page.getByRole('heading', { name: /Charlie/ }).waitFor();
    expect(await page.evaluate(() => sessionStorage.getItem('qmGameTabs'))).toBe(JSON.stringify([charlie]));
  });
});
