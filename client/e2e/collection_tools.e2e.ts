import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in } from './accounts';
import { use_browser } from './browser';

const browser = use_browser();

const fill = (text: string, values: Record<string, string | number>) => text.replace(/\{\{(\w+)\}\}/g, (_, key: string) => String(values[key] ?? ''));

const game = (white: string, black: string, result: string, moves: string) =>
  `[Event "Club Cup"]\n[Site "Girona"]\n[Date "2024.05.01"]\n[White "${white}"]\n[Black "${black}"]\n[Result "${result}"]\n\n${moves} ${result}`;

// A round robin of three; the first game comes twice, the second copy with a side line, so it is the one kept.
const GAMES = [
  game('Alder, Anna', 'Birch, Bo', '1-0', '1. e4 e5 2. Nf3 Nc6 3. Bb5 a6'),
  game('Birch, Bo', 'Cedar, Cai', '1/2-1/2', '1. d4 d5 2. c4 e6 3. Nc3 Nf6'),
  game('Cedar, Cai', 'Alder, Anna', '0-1', '1. c4 e5 2. Nc3 Nf6 3. g3 d5'),
  game('Alder, Anna', 'Birch, Bo', '1-0', '1. e4 e5 2. Nf3 Nc6 (2... d6 3. d4) 3. Bb5 a6'),
];

// After 1.e4 e5 2.Nf3 Nc6: only the Alder–Birch game gets there.
const OPEN_GAME = 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3';

describe('collection tools in the browser', () => {
  test('remove a duplicate and delete it for good, compute ECO codes, store an order, filter by a position, read the tournament table, copy to model games', async () => {
    const owner = await ready_user();
    const { id } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Club Cup' });
    for (const pgn of GAMES) await api_call(owner, 'POST', `/api/collections/${id}/import-one`, { pgn });

    const page = await browser.new_page();
    await sign_in(page, owner.token);
    await page.goto(`/collections/${id}`);
    const rows = page.locator('.game-table tbody tr');
    const game_count = (count: number) => page.getByText(fill(count === 1 ? en.collections.gameCount_one : en.collections.gameCount_other, { count }), { exact: true }).waitFor();
    await game_count(4);

    const tool = async (item: string) => {
      await page.getByRole('button', { name: en.tools.title }).click();
      await page.getByRole('menuitem', { name: item }).click();
      return page.getByRole('dialog', { name: item });
    };

    const duplicates = await tool(en.tools.checkDuplicates);
    await duplicates.getByText(fill(en.tools.dupFound, { count: 1 })).waitFor();
    const pair = duplicates.getByRole('table', { name: en.tools.dupPairs }).locator('tbody tr');
    expect(await pair.count()).toBe(1);
    expect(await pair.locator('td').allInnerTexts()).toEqual(['Alder, Anna – Birch, Bo', '3', 'Alder, Anna – Birch, Bo', '3']);
    await duplicates.getByRole('button', { name: fill(en.tools.dupRemoveBtn, { count: 1 }) }).click();
    await page.getByText(fill(en.tools.dupRemoved, { count: 1 })).waitFor();
    await game_count(3);
    // The copy with the side line has more moves and stays.
    const variations = await page.locator('.game-table').evaluate((table, heading) => {
      const column = [...table.querySelectorAll('thead th')].findIndex((th) => th.textContent?.trim() === heading);
      return [...table.querySelectorAll('tbody tr')].map((tr) => tr.querySelectorAll('td')[column]?.textContent ?? '');
    }, en.collection.colVariants);
    expect(variations.filter(Boolean)).toEqual(['2']);

    await page.getByRole('textbox', { name: en.collection.deletedFilter }).click();
    await page.getByRole('option', { name: en.collection.deleted_only }).click();
    await game_count(1);
    await page.getByRole('button', { name: en.collection.deleteForGood }).click();
    const confirm = page.getByRole('dialog', { name: en.collection.deleteForGoodTitle });
    await confirm.getByText(fill(en.collection.deleteForGoodBody, { white: 'Alder, Anna', black: 'Birch, Bo' })).waitFor();
    await confirm.getByRole('button', { name: en.collection.deleteForGood }).click();
    await game_count(0);
    await page.getByRole('textbox', { name: en.collection.deletedFilter }).click();
    await page.getByRole('option', { name: en.collection.deleted_hide }).click();
    await game_count(3);

    const eco = await tool(en.tools.computeEco);
    await eco.getByLabel(en.tools.computeEcoOverwrite).check();
    await eco.getByRole('button', { name: en.tools.computeEcoRun }).click();
    await page.getByText(fill(en.tools.computeEcoDone, { updated: 3, total: 3 })).waitFor();
    await eco.waitFor({ state: 'detached' });
    await rows.filter({ hasText: 'Cedar, Cai' }).first().getByText(/^[A-E]\d\d$/).waitFor();

    // The stored order: Black descending puts Cedar's, then Birch's, then Alder's opponent first.
    const sort = await tool(en.tools.sortTitle);
    await sort.getByRole('textbox', { name: en.tools.sortField }).click();
    await page.getByRole('option', { name: en.tools.sort_black, exact: true }).click();
    await sort.getByText(en.tools.sortDesc).click();
    await sort.getByRole('button', { name: en.collections.save }).click();
    await sort.waitFor({ state: 'detached' });
    await expect.poll(() => rows.locator('td:nth-child(2)').allInnerTexts()).toEqual(['Birch, Bo', 'Alder, Anna', 'Cedar, Cai']);

    await page.getByRole('button', { name: en.collection.position, exact: true }).click();
    const position = page.getByRole('dialog', { name: en.collection.positionTitle });
    await position.getByLabel(en.collection.positionFen).fill('not a position');
    await position.getByText(en.collection.positionInvalid).waitFor();
    await position.getByLabel(en.collection.positionFen).fill(OPEN_GAME);
    await position.getByRole('button', { name: en.collection.positionApply }).click();
    await game_count(1);
    expect(await rows.allInnerTexts()).toEqual([expect.stringContaining('Alder, Anna')]);
    await page.getByRole('button', { name: en.collection.positionClear }).click();
    await game_count(3);

    await page.getByRole('button', { name: fill(en.collection.gameMenu, { white: 'Birch, Bo', black: 'Cedar, Cai' }) }).click();
    await page.getByRole('menuitem', { name: en.tournament.title }).click();
    const table = page.getByRole('dialog', { name: 'Club Cup' });
    const standings = table.getByRole('table', { name: en.tournament.standings });
    await standings.waitFor();
    await table.getByText(/^Girona · /).waitFor();
    const lines = await standings.locator('tbody tr').evaluateAll((trs) => trs.map((tr) => [...tr.querySelectorAll('td')].slice(0, 5).map((td) => td.textContent)));
    expect(lines).toEqual([
      ['1', 'Alder, Anna', '', '2 / 2', '2 0 0'],
      ['2', 'Birch, Bo', '', '½ / 2', '0 1 1'],
      ['3', 'Cedar, Cai', '', '½ / 2', '0 1 1'],
    ]);
    // A round robin: each result links to its game.
    await table.getByRole('link', { name: `1 · ${en.tournament.asWhite}` }).waitFor();

    // A repertoire's first copy creates its model games.
    const repertoire = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Ruy Lopez', uses: ['repertoire_white'] });
    await api_call(owner, 'POST', `/api/collections/${repertoire.id}/import-one`, { pgn: GAMES[0] });
    await page.goto(`/collections/${repertoire.id}`);
    const copy_to_model = async () => {
      await page.getByRole('button', { name: fill(en.collection.gameMenu, { white: 'Alder, Anna', black: 'Birch, Bo' }) }).click();
      await page.getByRole('menuitem', { name: en.collection.copyToModel }).click();
    };
    await copy_to_model();
    await page.getByText(fill(en.game.saveToModelCreated, { name: 'Ruy Lopez · Partides model' })).waitFor();
    await copy_to_model();
    await page.getByText(fill(en.game.saveToModelAlready, { name: 'Ruy Lopez · Partides model' })).waitFor();

    // A new game from a set-up position opens at once, starting there.
    await page.getByRole('button', { name: en.newGame.title }).first().click();
    await page.getByRole('menuitem', { name: en.newGame.customPos }).click();
    const setup = page.getByRole('dialog', { name: en.newGame.positionTitle });
    await setup.getByRole('textbox', { name: en.collection.positionFen }).fill('6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30');
    await setup.getByRole('button', { name: en.newGame.create }).click();
    await page.waitForURL('**/games/*');
    const created = await api_call<{ startingFen: string | null }>(owner, 'GET', `/api${new URL(page.url()).pathname}`);
    expect(created.startingFen).toBe('6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30');
  });
});
