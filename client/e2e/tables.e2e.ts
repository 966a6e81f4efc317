import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in, type TestUser } from './accounts';
import { use_browser } from './browser';
import { current_move, move, play } from './game_board';

const browser = use_browser();

interface Node {
  id: string;
  parentId: string | null;
  moveSan: string;
  isMainLine: boolean;
  nag: number | null;
  commentAfter: string | null;
}

interface Row {
  id: string;
}

async function open_board(owner: TestUser): Promise<Page> {
  const page = await browser.new_page();
  await sign_in(page, owner.token);
  await page.goto('/tables');
  await page.getByTestId('game-board').waitFor();
  await page.locator('.cg-wrap piece').first().waitFor();
  return page;
}

// The stored tree as "parent > SAN" lines, main-line moves marked with a star.
async function stored_tree(owner: TestUser, game: string): Promise<string[]> {
  const nodes = await api_call<Node[]>(owner, 'GET', `/api/games/${game}/moves`);
  const san = new Map(nodes.map((node) => [node.id, node.moveSan]));
  return nodes.map((node) => `${node.parentId === null ? 'start' : san.get(node.parentId)} > ${node.moveSan}${node.isMainLine ? '*' : ''}`).sort();
}

// Text pasted outside any field, as Ctrl+V hands it to the page.
async function paste_text(page: Page, text: string) {
  await page.evaluate((pgn) => {
    const data = new DataTransfer();
    data.setData('text/plain', pgn);
    document.body.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

const save_dialog = (page: Page) => page.getByRole('dialog', { name: en.tables.saveDialog.title });

describe('the analysis board in the browser', () => {
  test('play, branch, promote, reload, paste a game, save it to a collection and open it', async () => {
    const owner = await ready_user();
    const collection = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Analyses' });
    const page = await open_board(owner);

    await play(page, 'e2', 'e4', 'e4');
    await play(page, 'e7', 'e5', 'e5');
    await play(page, 'g1', 'f3', 'Nf3');
    await move(page, 'e5').click();
    await play(page, 'b1', 'c3', 'Nc3');
    await expect.poll(() => move(page, 'Nc3').getAttribute('class')).not.toContain('main');

    await move(page, 'Nc3').click({ button: 'right' });
    await page.getByRole('menuitem', { name: en.annotation.promote }).click();
    await expect.poll(() => move(page, 'Nc3').getAttribute('class')).toContain('main');
    await expect.poll(() => move(page, 'Nf3').getAttribute('class')).not.toContain('main');

    // Leaving with moves on the board asks first; the reload finds the board as it was.
    const asked: string[] = [];
    page.on('dialog', (dialog) => {
      asked.push(dialog.type());
      void dialog.accept();
    });
    await page.reload();
    await current_move(page, 'Nc3').waitFor();
    expect(asked).toEqual(['beforeunload']);
    expect(await move(page, 'Nc3').getAttribute('class')).toContain('main');

    // The keys: a typed "!" marks the move, Left steps back, Right asks which of two moves to take.
    await page.keyboard.press('!');
    await move(page, 'Nc3').locator('.glyphs', { hasText: /^!$/ }).waitFor();
    await page.keyboard.press('ArrowLeft');
    await current_move(page, 'e5').waitFor();
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await current_move(page, 'Nc3').waitFor();

    // A game from the start that passes through 1.e4 e5 2.Nc3 joins there, with its comment.
    await paste_text(page, '[Event "Club"]\n\n1. e4 e5 2. Nc3 Nf6 {Vienna} 3. f4 *');
    await move(page, 'f4').waitFor();
    await page.getByText(en.game.mergeOk.replace('{{created}}', '2').replace('{{updated}}', '0')).waitFor();
    await paste_text(page, '[SetUp "1"]\n[FEN "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1"]\n\n1. Kd2 *');
    await page.getByText(en.tables.pasteNotFound).waitFor();

    await move(page, 'f4').click();
    await page.getByRole('button', { name: en.tables.saveBtn }).click();
    const dialog = save_dialog(page);
    await dialog.getByText(en.tables.saveDialog.summary.replace('{{count}}', '6')).waitFor();
    await dialog.getByRole('textbox', { name: en.gameHeader.white }).fill('Board, Tester');
    await dialog.getByRole('button', { name: en.tables.saveDialog.save }).click();
    await page.waitForURL(/\/games\/\d+\?fen=/);
    await current_move(page, 'f4').waitFor();

    const rows = await api_call<{ games: Row[] }>(owner, 'GET', `/api/collections/${collection.id}/games?page=1&limit=10`);
    expect(rows.games).toHaveLength(1);
    const game = rows.games[0]!.id;
    expect(await stored_tree(owner, game)).toEqual(['Nc3 > Nf6*', 'Nf6 > f4*', 'e4 > e5*', 'e5 > Nc3*', 'e5 > Nf3', 'start > e4*']);
    const nodes = await api_call<Node[]>(owner, 'GET', `/api/games/${game}/moves`);
    expect(nodes.find((n) => n.moveSan === 'Nf6')?.commentAfter).toBe('Vienna');
    expect(nodes.find((n) => n.moveSan === 'Nc3')?.nag).toBe(1);
    expect(await api_call<{ white: string }>(owner, 'GET', `/api/games/${game}`)).toMatchObject({ white: 'Board, Tester' });

    // Saved, the board starts empty again.
    await page.goto('/tables');
    await page.getByTestId('notation').waitFor();
    expect(await page.getByTestId('notation').locator('.move').count()).toBe(0);
  });

  test('a save that fails part-way leaves no half game behind, and the board keeps its moves', async () => {
    const owner = await ready_user();
    const collection = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Analyses' });
    const page = await open_board(owner);
    await play(page, 'd2', 'd4', 'd4');
    await play(page, 'd7', 'd5', 'd5');
    await play(page, 'c2', 'c4', 'c4');

    // The server stops answering after the second move.
    let added = 0;
    await page.route('**/api/games/*/nodes', (route) => (++added > 2 ? route.fulfill({ status: 503, json: { error: 'unavailable', message: 'Server busy' } }) : route.continue()));
    await page.getByRole('button', { name: en.tables.saveBtn }).click();
    const dialog = save_dialog(page);
    await dialog.getByRole('button', { name: en.tables.saveDialog.save }).click();
    await dialog.getByRole('alert').filter({ hasText: 'The incomplete game was deleted' }).waitFor();

    const rows = await api_call<{ games: Row[] }>(owner, 'GET', `/api/collections/${collection.id}/games?page=1&limit=10&showDeleted=all`);
    expect(rows.games).toHaveLength(0);
    expect(await page.getByTestId('notation').locator('.move').count()).toBe(3);

    // Once the server answers again the same dialog saves the whole game, once.
    await page.unroute('**/api/games/*/nodes');
    await dialog.getByRole('button', { name: en.tables.saveDialog.save }).click();
    await page.waitForURL(/\/games\/\d+/);
    const after = await api_call<{ games: Row[] }>(owner, 'GET', `/api/collections/${collection.id}/games?page=1&limit=10&showDeleted=all`);
    expect(after.games).toHaveLength(1);
    expect(await stored_tree(owner, after.games[0]!.id)).toEqual(['d4 > d5*', 'd5 > c4*', 'start > d4*']);
  });

  test('a position of the board becomes an exercise in a new tactics collection', async () => {
    const owner = await ready_user();
    await api_call(owner, 'POST', '/api/collections', { name: 'Plain games' });
    const page = await open_board(owner);
    await play(page, 'e2', 'e4', 'e4');
    await play(page, 'e7', 'e5', 'e5');
    await play(page, 'd1', 'h5', 'Qh5');
    await play(page, 'b8', 'c6', 'Nc6');
    await play(page, 'f1', 'c4', 'Bc4');
    await play(page, 'g8', 'f6', 'Nf6');
    await play(page, 'h5', 'f7', 'Qxf7#');
    await move(page, 'Nf6').click();

    await page.getByTestId('game-board').click({ button: 'right', modifiers: ['Shift'] });
    await page.getByRole('menuitem', { name: en.exercise.title }).click();
    const dialog = page.getByRole('dialog', { name: en.exercise.title });
    // Only category collections qualify: a plain one is not offered, so a new one is made.
    await dialog.getByRole('textbox', { name: en.exercise.newName }).fill('Mates');
    // The engine's line is the solution: here the mate in one.
    expect(await dialog.getByRole('button', { name: '4.Qxf7#' }).getAttribute('aria-pressed')).toBe('true');
    await dialog.getByRole('button', { name: en.exercise.create }).click();
    await dialog.getByRole('link', { name: en.exercise.open }).click();
    await page.waitForURL(/\/games\/\d+$/);
    await move(page, 'Qxf7#').waitFor();

    const collections = await api_call<{ id: string; name: string; category: string | null }[]>(owner, 'GET', '/api/collections');
    const mates = collections.find((c) => c.name === 'Mates');
    expect(mates?.category).toBe('tactics');
    const rows = await api_call<{ games: Row[] }>(owner, 'GET', `/api/collections/${mates!.id}/games?page=1&limit=10`);
    expect(rows.games).toHaveLength(1);
    const nodes = await api_call<Node[]>(owner, 'GET', `/api/games/${rows.games[0]!.id}/moves`);
    expect(nodes.map((n) => n.moveSan)).toEqual(['Qxf7#']);
    const header = await api_call<{ startingComment: string | null; annotator: string | null }>(owner, 'GET', `/api/games/${rows.games[0]!.id}`);
    expect(header.startingComment).toMatch(/^Evaluation: #1 \(Stockfish/);
    expect(header.annotator).toMatch(/^Stockfish/);
  });

  test("a game of the explorer: pasted into the board, copied to a collection, then read at the board's position and left with Escape", async () => {
    const owner = await ready_user();
    const { id } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'My games', uses: ['my_games'] });
    const pgn = '[White "Kim, Lee"]\n[Black "Berg, Ola"]\n[Result "0-1"]\n\n1. e4 c5 2. Nf3 d6 0-1';
    await api_call(owner, 'POST', `/api/collections/${id}/import-one`, { pgn });
    const archive = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Archive' });
    const page = await open_board(owner);
    await play(page, 'e2', 'e4', 'e4');
    await play(page, 'c7', 'c5', 'c5');

    await page.locator('.panel-header[data-view="mine"]').click();
    await page.getByRole('button', { name: en.ref.activate }).click();
    const game_row = page.locator('.ref-explorer .ref-games tbody tr').first();
    const game_menu = page.getByRole('dialog', { name: en.tables.gameMenu.title });
    await game_row.click();
    await game_menu.getByRole('button', { name: en.tables.gameMenu.paste }).click();
    await game_menu.waitFor({ state: 'detached' });

    await game_row.click();
    await game_menu.getByRole('button', { name: en.tables.gameMenu.copyTo }).click();
    const copy = page.getByRole('dialog', { name: en.bulk.copyTitle });
    await copy.getByRole('button', { name: en.bulk.copy }).click();
    await copy.waitFor({ state: 'detached' });
    const copied = await api_call<{ games: Row[] }>(owner, 'GET', `/api/collections/${archive.id}/games?page=1&limit=10`);
    expect(copied.games).toHaveLength(1);

    await game_row.click();
    await game_menu.getByRole('button', { name: en.tables.gameMenu.open }).click();
    await page.getByRole('tab', { name: 'Kim – Berg' }).waitFor();
    await current_move(page, 'c5').waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('tab', { name: 'Kim – Berg' }).waitFor({ state: 'detached' });

    await page.locator('.panel-header[data-view="moves"]').click();
    await current_move(page, 'c5').waitFor();
    expect(await page.getByTestId('notation').locator('.move .san').allInnerTexts()).toEqual(['e4', 'c5', 'Nf3', 'd6']);
  });
});
