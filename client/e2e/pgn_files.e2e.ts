import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in, type TestUser } from './accounts';
import { use_browser } from './browser';

const browser = use_browser();

const GAMES = `[Event "Winter Open"]
[White "Pérez, Íñigo"]
[Black "Nuñez, Ana"]
[Result "1-0"]

1. e4 {King's pawn} e5 2. Nf3 (2. f4 exf4) Nc6 3. Bb5 a6 1-0

[Event "Winter Open"]
[White "Nuñez, Ana"]
[Black "Pérez, Íñigo"]
[Result "1/2-1/2"]

1. d4 d5 2. c4 e6 1/2-1/2

[Event "Winter Open"]
[White "Kim, Lee"]
[Black "Pérez, Íñigo"]
[Result "0-1"]

1. c4 e5 2. g3 Nf6 0-1
`;

const ONE_GAME = `[Event "Club night"]
[White "Berg, Ola"]
[Black "Lund, Kari"]
[Result "*"]

1. e4 c5 2. Nf3 d6 *
`;

async function collection_page(account: TestUser, name: string): Promise<Page> {
  const { id } = await api_call<{ id: string }>(account, 'POST', '/api/collections', { name });
  const page = await browser.new_page();
  await sign_in(page, account.token);
  await page.goto(`/collections/${id}`);
  await page.getByRole('heading', { name }).waitFor();
  return page;
}

async function import_file(page: Page, name: string, text: string) {
  await page.getByTestId('import-file').setInputFiles({ name, mimeType: 'application/x-chess-pgn', buffer: Buffer.from(text) });
}

async function finished_import(page: Page, summary: string) {
  const dialog = page.getByRole('dialog', { name: new RegExp(`^${en.import.modalTitleDone}`) });
  await dialog.getByText(summary).waitFor();
  await dialog.getByRole('button', { name: en.common.close }).click();
}

describe('PGN files in the browser', () => {
  test('import, import again as duplicates, export and compare, paste', async () => {
    const owner = await ready_user();
    const page = await collection_page(owner, 'Winter Open 2026');

    await import_file(page, 'winter.pgn', GAMES);
    await finished_import(page, '3 games added.');
    await page.getByRole('cell', { name: 'Kim, Lee', exact: true }).waitFor();
    expect(await page.getByRole('cell', { name: 'Pérez, Íñigo', exact: true }).count()).toBe(3);

    await import_file(page, 'winter.pgn', GAMES);
    const duplicate = page.getByRole('dialog', { name: en.import.duplicateTitle });
    await duplicate.getByRole('button', { name: en.import.importAnyway }).click();
    await finished_import(page, 'Nothing was added: all 3 games in the file were already in the collection.');

    await page.getByRole('button', { name: en.tools.pgn }).click();
    const download = page.waitForEvent('download');
    await page.getByRole('menuitem', { name: en.tools.exportPgn, exact: true }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe('Winter Open 2026.pgn');
    const exported = readFileSync((await file.path())!, 'utf8');
    expect(exported.match(/\[Event /g)).toHaveLength(3);
    expect(exported).toContain('[White "Pérez, Íñigo"]');
    expect(exported).toContain('(2. f4 exf4)');
    // What goes out comes back as the same games.
    await import_file(page, 'exported.pgn', exported);
    await finished_import(page, 'Nothing was added: all 3 games in the file were already in the collection.');

    await page.goto('/');
    await page.getByRole('button', { name: en.collections.pastePgn }).click();
    const paste = page.getByRole('dialog', { name: en.collections.pastePgnTitle });
    await paste.getByRole('textbox', { name: en.collections.pastePgnText }).fill('rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1');
    await paste.getByText(en.collections.pastePgnDetectedFen).waitFor();
    await paste.getByRole('textbox', { name: en.collections.pastePgnText }).fill(ONE_GAME);
    await paste.getByRole('button', { name: en.collections.pastePgnImport }).click();
    await finished_import(page, '1 game added.');
    const pasted = await api_call<{ name: string; gameCount: number }[]>(owner, 'GET', '/api/collections');
    expect(pasted.find((c) => c.name === 'Club night')?.gameCount).toBe(1);
    expect(pasted.find((c) => c.name === 'Winter Open 2026')?.gameCount).toBe(3);
  });

  test('open a PGN without storing it, then save one game', async () => {
    const owner = await ready_user();
    const { id } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Keepers' });
    const page = await browser.new_page();
    await sign_in(page, owner.token);
    await page.goto('/open');
    await page.getByRole('textbox', { name: en.openPgn.pasteLabel }).fill(GAMES);
    await page.getByRole('button', { name: en.openPgn.open, exact: true }).click();
    await page.getByRole('heading', { name: 'Games (3)' }).waitFor();
    await page.getByRole('button', { name: /Kim, Lee/ }).click();
    await page.getByTestId('notation').getByText('g3').waitFor();
    expect((await api_call<{ gameCount: number }>(owner, 'GET', `/api/collections/${id}`)).gameCount).toBe(0);

    await page.getByRole('textbox', { name: en.openPgn.pasteLabel }).fill(ONE_GAME);
    await page.getByRole('button', { name: en.openPgn.open, exact: true }).click();
    await page.getByRole('heading', { name: 'Games (1)' }).waitFor();
    await page.getByRole('textbox', { name: en.openPgn.saveTo }).click();
    await page.getByRole('option', { name: 'Keepers' }).click();
    await page.getByRole('button', { name: en.openPgn.save, exact: true }).click();
    await page.getByText('Saved to “Keepers”.').waitFor();
    await page.getByRole('link', { name: en.openPgn.openGame }).click();
    await page.getByTestId('notation').getByText('c5').waitFor();
    expect((await api_call<{ gameCount: number }>(owner, 'GET', `/api/collections/${id}`)).gameCount).toBe(1);
  });

  test('merge two games of a collection', async () => {
    const owner = await ready_user();
    const { id } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'To merge' });
    const main = ONE_GAME;
    const absorbed = ONE_GAME.replace('1. e4 c5 2. Nf3 d6 *', '1. e4 c5 2. Nc3 Nc6 *').replace('Club night', 'Club night, later');
    for (const pgn of [main, absorbed]) await api_call(owner, 'POST', `/api/collections/${id}/import-one`, { pgn });
    const page = await browser.new_page();
    await sign_in(page, owner.token);
    await page.goto(`/collections/${id}`);
    const select = page.getByRole('checkbox', { name: en.bulk.selectGame.replace('{{white}}', 'Berg, Ola').replace('{{black}}', 'Lund, Kari') });
    await select.first().check();
    await select.last().check();
    await page.getByRole('button', { name: en.bulk.merge, exact: true }).click();
    const dialog = page.getByRole('dialog', { name: en.bulk.mergeTitle });
    await dialog.getByRole('button', { name: en.bulk.merge, exact: true }).click();
    await dialog.getByText('2 new moves added and 0 updated.').waitFor();
    await dialog.getByRole('button', { name: en.common.close }).click();
    const list = await api_call<{ games: { id: string }[] }>(owner, 'GET', `/api/collections/${id}/games`);
    expect(list.games).toHaveLength(1);
    const moves = await api_call<unknown[]>(owner, 'GET', `/api/games/${list.games[0]!.id}/moves`);
    expect(moves).toHaveLength(6);
  });
});
