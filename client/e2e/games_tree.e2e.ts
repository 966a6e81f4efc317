import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in } from './accounts';
import { use_browser } from './browser';

const browser = use_browser();

// Two games reach 1.e4 e5 2.Nf3 Nc6 by different move orders and say the same there; the third starts from an ending.
const GAMES = [
  `[White "Berg, Ola"]
[Black "Lund, Kari"]
[Date "2024.01.05"]
[Result "1-0"]

1. e4 e5 2. Nf3 {Developing.} Nc6 {Back to the open game.} 3. Bb5 a6 1-0`,
  `[White "Kim, Lee"]
[Black "Berg, Ola"]
[Date "2025.03.02"]
[Result "0-1"]

1. Nf3 Nc6 2. e4 e5 {Back to the open game.} 3. Bb5 0-1`,
  `[White "Lund, Kari"]
[Black "Kim, Lee"]
[Result "*"]
[SetUp "1"]
[FEN "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"]

1. e4 Kd7 *`,
];

const current_step = (page: Page, text: string) =>
  page.locator('.trail-line button[aria-current="step"]', { hasText: new RegExp(`^${text.replace(/\./g, '\\.')}$`) }).waitFor();

async function press(page: Page, key: string, step: string) {
  await page.keyboard.press(key);
  await current_step(page, step);
}

const move_row = (page: Page, san: string) => page.locator('.next-moves tbody tr').filter({ has: page.getByRole('button', { name: san, exact: true }) });

async function drag(page: Page, from: string, to: string) {
  const box = await page.getByTestId('tree-board').boundingBox();
  if (!box) throw new Error('no board');
  const at = (square: string) => ({ x: box.x + (box.width / 8) * (square.charCodeAt(0) - 96.5), y: box.y + (box.width / 8) * (8.5 - Number(square[1])) });
  await page.mouse.move(at(from).x, at(from).y);
  await page.mouse.down();
  await page.mouse.move(at(to).x, at(to).y, { steps: 6 });
  await page.mouse.up();
}

describe('the games tree in the browser', () => {
  test('fold a collection, walk it by keys and board, follow a game from a comment and open it', async () => {
    const owner = await ready_user();
    const { id } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Open games' });
    for (const pgn of GAMES) await api_call(owner, 'POST', `/api/collections/${id}/import-one`, { pgn });

    const page = await browser.new_page();
    await sign_in(page, owner.token);
    await page.goto(`/collections/${id}`);
    await page.getByRole('button', { name: en.gamesTree.collectionTree }).click();
    await page.getByRole('heading', { name: en.gamesTree.heading_other.replace('{{count}}', '2') }).waitFor();
    await page.getByText(en.gamesTree.excluded_one.replace('{{count}}', '1')).waitFor();
    await page.locator('.tree-board piece').first().waitFor();

    await press(page, 'ArrowRight', '1.e4');
    await press(page, 'ArrowRight', '1...e5');
    await press(page, 'ArrowLeft', '1.e4');
    await press(page, 'End', '1...e5');
    await press(page, 'End', '3...a6');
    await press(page, 'Home', en.gamesTree.start);
    await drag(page, 'g1', 'f3');
    await current_step(page, '1.Nf3');

    // Both games go on with 3.Bb5 from the shared position, whichever way they came.
    await press(page, 'Home', en.gamesTree.start);
    for (const san of ['1.e4', '1...e5', '2.Nf3', '2...Nc6']) await move_row(page, san).getByRole('button').click();
    await page.getByText(en.gamesTree.gamesHere_other.replace('{{count}}', '2')).waitFor();
    expect(await move_row(page, '3.Bb5').locator('td.count').innerText()).toBe('2');

    // In the collection's order, newest first.
    const comment = page.locator('.tree-comments > li', { hasText: 'Back to the open game.' });
    expect(await comment.getByRole('button').allInnerTexts()).toEqual(['Kim – Berg 2025', 'Berg – Lund 2024']);
    await comment.getByRole('button', { name: 'Kim – Berg 2025' }).click();
    // The trail is now the second game's own move order, at the same position.
    await current_step(page, '2...e5');
    await page.locator('.games-tree-banner', { hasText: 'Kim – Berg 2025' }).waitFor();
    await page.getByRole('button', { name: en.gamesTree.openGame }).click();
    await page.waitForURL(/\/games\/\d+\?fen=/);
    await page.getByTestId('notation').getByText('Bb5').waitFor();
  });
});
