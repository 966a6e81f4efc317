import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in } from './accounts';
import { use_browser } from './browser';

const browser = use_browser();

const GAMES = [
  '[White "Berg, Ola"]\n[Black "Lund, Kari"]\n[Date "2024.01.05"]\n[Result "1-0"]\n\n1. e4 e5 2. Nf3 1-0',
  '[White "Kim, Lee"]\n[Black "Berg, Ola"]\n[Date "2025.03.02"]\n[Result "0-1"]\n\n1. e4 c5 0-1',
  '[White "Lund, Kari"]\n[Black "Kim, Lee"]\n[Date "2023.07.07"]\n[Result "1/2-1/2"]\n\n1. d4 d5 1/2-1/2',
];

describe('the position explorer in the browser', () => {
  test('my games beside the tree: counts, playing a move walks the tree, a game opens beside it; on the game page a move is played', async () => {
    const owner = await ready_user();
    const { id } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'My games', uses: ['my_games'] });
    const ids: string[] = [];
    for (const pgn of GAMES) ids.push((await api_call<{ gameId: string }>(owner, 'POST', `/api/collections/${id}/import-one`, { pgn })).gameId);

    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    await page.goto(`/collections/${id}/tree`);
    await page.getByRole('tab', { name: en.gamesTree.tabMine }).click();
    const explorer = page.locator('.ref-explorer');
    const move_row = (san: string) => explorer.locator('tr').filter({ has: page.getByRole('button', { name: san, exact: true }) });
    await move_row('e4').waitFor();
    expect(await move_row('e4').locator('td.count').innerText()).toContain('2');
    expect(await move_row('d4').locator('td.count').innerText()).toContain('1');

    // The explorer's move walks the tree.
    await move_row('e4').getByRole('button', { name: 'e4', exact: true }).click();
    await page.locator('.trail-line button[aria-current="step"]', { hasText: /^1\.e4$/ }).waitFor();
    await move_row('c5').waitFor();
    const games = explorer.locator('.ref-games tbody tr');
    await games.nth(1).waitFor();
    expect(await games.count()).toBe(2);
    // Newest first.
    expect(await games.first().innerText()).toContain('Kim, Lee');
    // A game from the list opens beside the tree, for reading, a link away from its page.
    await games.first().click();
    await page.getByRole('tab', { name: 'Kim – Berg' }).waitFor();
    await page.getByTestId('notation').getByText('c5').waitFor();
    await page.getByRole('link', { name: en.gamesTree.openGame }).click();
    await page.waitForURL(new RegExp(`/games/${ids[1]}$`));
    await page.getByTestId('notation').getByText('c5').waitFor();

    // On the game page the explorer is a view of its own, activated on demand; its move is played on the board.
    await page.goto(`/games/${ids[2]}`);
    await page.getByTestId('notation').getByText('d5').waitFor();
    await page.locator('.panel-header[data-view="mine"]').click();
    await page.getByRole('button', { name: en.ref.activate }).click();
    await move_row('e4').waitFor();
    await move_row('e4').getByRole('button', { name: 'e4', exact: true }).click();
    // A new first move beside 1. d4: a variation, shown with the moves.
    await page.locator('.panel-header[data-view="moves"]').click();
    await page.getByTestId('notation').getByText('e4').waitFor();
    const moves = await api_call<{ moveSan: string }[]>(owner, 'GET', `/api/games/${ids[2]}/moves`);
    expect(moves.map((m) => m.moveSan).sort()).toEqual(['d4', 'd5', 'e4']);
  });
});
