import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in } from './accounts';
import { use_browser } from './browser';

const browser = use_browser();

describe('game page panels', () => {
  test('move the moves to the left, resize them, keep both over a reload, then drag them under the board', async () => {
    const owner = await ready_user();
    const collection = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Panel games' });
    const game = await api_call<{ id: string }>(owner, 'POST', `/api/collections/${collection.id}/games`, { white: 'Tal, Mikhail', black: 'Botvinnik, Mikhail', result: '*' });

    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    await page.goto(`/games/${game.id}`);
    await page.locator('.moves-column').getByTestId('notation').waitFor();

    await page.locator('.panel-header[data-view="moves"]').getByRole('button', { name: en.game.panelMenu }).click();
    const menu = page.getByRole('menu', { name: en.game.panelMenu });
    // The moves cannot go back to the centre or close: something has to show them.
    expect(await menu.getByRole('menuitem').allTextContents()).toEqual([en.game.placeLeft, en.game.placeRight, en.game.placeTop, en.game.placeBottom, en.game.placeBoard]);
    await menu.getByRole('menuitem', { name: en.game.placeLeft }).click();
    await page.locator('[data-area="left"]').getByTestId('notation').waitFor();
    // The explorers take the centre.
    expect(await page.locator('.moves-column').getByTestId('notation').count()).toBe(0);

    const separator = page.getByRole('separator', { name: en.game.panelSize });
    expect(await separator.getAttribute('aria-valuenow')).toBe('35');
    await separator.focus();
    for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowLeft']) await page.keyboard.press(key);
    expect(await separator.getAttribute('aria-valuenow')).toBe('39');

    await page.reload();
    await page.locator('[data-area="left"]').getByTestId('notation').waitFor();
    expect(await page.getByRole('separator', { name: en.game.panelSize }).getAttribute('aria-valuenow')).toBe('39');

    const header = page.locator('.panel-header[data-view="moves"]');
    const from = await header.boundingBox();
    const board = await page.getByTestId('game-board').boundingBox();
    if (!from || !board) throw new Error('no header or board');
    await page.mouse.move(from.x + 10, from.y + from.height / 2);
    await page.mouse.down();
    await page.mouse.move(board.x + board.width / 2, board.y + board.height / 2, { steps: 8 });
    await page.mouse.up();
    await page.locator('[data-area="board"]').getByTestId('notation').waitFor();
    expect(await page.getByRole('separator').count()).toBe(0);
  });
});
