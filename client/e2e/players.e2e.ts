import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in, type TestUser } from './accounts';
import { use_browser } from './browser';

const browser = use_browser();

// One opponent under three spellings the name rule joins, and a fourth ("Martinez, J.") it leaves to the user.
const GAMES = [
  '[White "José Martínez"]\n[Black "Berg, Ola"]\n[Date "2024.01.05"]\n[Result "1-0"]\n\n1. e4 c5 2. Nf3 1-0',
  '[White "Berg, Ola"]\n[Black "Jose Martinez"]\n[Date "2025.03.02"]\n[Result "0-1"]\n\n1. e4 c5 2. Nf3 d6 0-1',
  '[White "Martinez, Jose"]\n[Black "Kim, Lee"]\n[Date "2023.07.07"]\n[Result "1/2-1/2"]\n\n1. e4 c5 2. Nf3 Nc6 1/2-1/2',
  '[White "Martinez, J."]\n[Black "Kim, Lee"]\n[Date "2022.05.01"]\n[Result "1-0"]\n\n1. d4 d5 1-0',
];

async function my_games(owner: TestUser): Promise<string[]> {
  // The likely line is the opponent's way against the user's own repertoire.
  const { id: repertoire } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Open Sicilian', uses: ['repertoire_white'] });
  await api_call(owner, 'PATCH', `/api/collections/${repertoire}/active`, { active: true });
  await api_call(owner, 'POST', `/api/collections/${repertoire}/import-one`, { pgn: '[Result "*"]\n\n1. e4 c5 2. Nf3 *' });
  const { id } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'My games', uses: ['my_games'] });
  const ids: string[] = [];
  for (const pgn of GAMES) ids.push((await api_call<{ gameId: string }>(owner, 'POST', `/api/collections/${id}/import-one`, { pgn })).gameId);
  return ids;
}

describe('players and preparation in the browser', () => {
  test('preparing against an opponent: type "jose", pick them, read the summary, play the likely line, merge a spelling', async () => {
    const owner = await ready_user();
    await my_games(owner);
    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    await page.goto('/preparation');
    await page.getByText(en.preparation.emptyTitle).waitFor();

    // The accent-free text finds the accented spelling.
    const field = page.getByRole('textbox', { name: en.preparation.playerPlaceholder });
    await field.click();
    await field.fill('jose');
    await page.getByRole('option', { name: /Mart[íi]nez/ }).first().click();
    await page.getByRole('radio', { name: en.preparation.view_summary }).waitFor({ state: 'attached' });

    // Recent form over the opponent's three games, whichever spelling they were played under.
    await page.getByTestId('prep-form-score').filter({ hasText: 'in the last 3 games' }).waitFor();

    // The most likely line goes to the board.
    const likely = page.getByTestId('prep-likely-line');
    await likely.waitFor();
    const line = await likely.innerText();
    expect(line).toMatch(/^1\.e4 c5/);
    await page.getByRole('button', { name: en.prepSummary.showOnBoard }).click();
    await page.getByTestId('prep-line').filter({ hasText: line }).waitFor();

    // "Martinez, J." may be someone else: the user adds that spelling and merges it into the opponent's name.
    await field.click();
    await field.fill('martinez, j');
    await page.getByRole('option', { name: 'Martinez, J.' }).click();
    await page.getByRole('button', { name: en.preparation.mergeBtn }).click();
    const dialog = page.getByRole('dialog', { name: en.preparation.mergeTitle });
    const kept = await dialog.getByRole('radio', { checked: true }).getAttribute('value');
    expect(kept).toMatch(/Mart[íi]nez/);
    expect(kept).not.toBe('Martinez, J.');
    await dialog.getByRole('button', { name: en.preparation.mergeConfirm }).click();
    await dialog.getByRole('status').filter({ hasText: `now read “${kept}”` }).waitFor();
    await dialog.getByRole('button', { name: en.common.close }).click();
    const names = await api_call<{ players: { name: string }[] }>(owner, 'GET', '/api/preparation/players?q=martinez&limit=100');
    expect(names.players.map((entry) => entry.name)).not.toContain('Martinez, J.');
  });

  test('following a player from the settings; a game shows both players head to head', async () => {
    const owner = await ready_user();
    const ids = await my_games(owner);
    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);

    // A FIDE id typed alone can be followed; the choice is kept in the account.
    await page.goto('/settings?section=players');
    const search = page.getByRole('textbox', { name: en.followed.search });
    await search.fill('1503014');
    await page.getByRole('option', { name: 'FIDE 1503014' }).click();
    await page.getByText('FIDE ID 1503014').waitFor();
    await page.reload();
    await page.getByText('FIDE ID 1503014').waitFor();

    // José Martínez beat Ola Berg with both colours.
    await page.goto(`/games/${ids[0]}`);
    await page.getByRole('button', { name: en.game.menu }).click();
    await page.getByRole('menuitem', { name: en.game.charts }).click();
    await page.getByRole('button', { name: en.game.h2hTitle }).click();
    await page.getByTestId('head-to-head').filter({ hasText: '2 – 0' }).waitFor();
    await page.getByRole('button', { name: en.game.eloChartTitle }).click();
    await page.getByText(en.game.eloChartEmpty).waitFor();
  });
});
