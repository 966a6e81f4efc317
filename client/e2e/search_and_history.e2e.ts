import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import type { MoveNode } from '../game/game_types';
import { api_call, ready_user, sign_in } from './accounts';
import { use_browser } from './browser';
import { move } from './game_board';

const browser = use_browser();

describe('game search and previous versions in the browser', () => {
  test('find a game by player and open it; restore the version kept before moves were deleted', async () => {
    const owner = await ready_user();
    const collection = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Club archive' });
    const add_game = async (white: string, black: string, pgn: string) => {
      const game = await api_call<{ id: string }>(owner, 'POST', `/api/collections/${collection.id}/games`, { white, black, result: '1-0' });
      await api_call(owner, 'POST', `/api/games/${game.id}/merge-pgn`, { pgn });
      return game.id;
    };
    const tal = await add_game('Tal, Mikhail', 'Botvinnik, Mikhail', '1. e4 e5 2. Nf3 Nc6 3. Bb5 1-0');
    await add_game('Smyslov, Vasily', 'Petrosian, Tigran', '1. d4 d5 1-0');

    // Cutting the game at 2. Nf3 keeps the state just before in History.
    const nodes = await api_call<MoveNode[]>(owner, 'GET', `/api/games/${tal}/moves`);
    const nf3 = nodes.find((node) => node.moveSan === 'Nf3');
    await api_call(owner, 'DELETE', `/api/games/${tal}/nodes/${nf3?.id}`);

    const page = await browser.new_page();
    await sign_in(page, owner.token);
    await page.goto('/search');
    const form = page.getByRole('form', { name: en.searchGames.title });
    const search = form.getByRole('button', { name: en.searchGames.search });
    await form.getByLabel(en.searchGames.withReference).check();
    expect(await search.isDisabled()).toBe(true);
    await form.getByRole('textbox', { name: en.searchGames.player, exact: true }).fill('mikhail tal');
    await search.click();
    await page.getByRole('status').filter({ hasText: '1 game in 1 collections' }).waitFor();
    const results = page.getByRole('table', { name: en.searchGames.results });
    expect(await results.getByRole('row').count()).toBe(2);
    await results.getByRole('cell', { name: 'Botvinnik, Mikhail' }).click();
    await page.waitForURL(`**/games/${tal}`);
    await move(page, 'e5').waitFor();
    expect(await move(page, 'Nf3').count()).toBe(0);

    await page.getByRole('button', { name: en.game.menu }).click();
    await page.getByRole('menuitem', { name: en.history.button }).click();
    const dialog = page.getByRole('dialog', { name: en.history.title });
    const cut = dialog.getByRole('row').filter({ hasText: en.history.kindBeforeDelete });
    await cut.getByRole('cell', { name: '3', exact: true }).waitFor();
    await cut.getByRole('button', { name: en.history.restore }).click();
    await cut.getByRole('button', { name: en.history.confirmRestore }).click();
    await dialog.waitFor({ state: 'detached' });
    await move(page, 'Bb5').waitFor();
    await move(page, 'Nf3').waitFor();
  });
});
