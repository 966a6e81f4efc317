import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import type { MoveNode } from '../game/game_types';
import type { RepertoireTask } from '../training/task_types';
import { api_call, ready_user, sign_in, type TestUser } from './accounts';
import { use_browser } from './browser';
import { current_move, drag } from './game_board';

const browser = use_browser();

// A White repertoire of the Queen's Gambit Declined.
const REPERTOIRE = '[White "Rep"]\n[Black "Rep"]\n[Result "*"]\n\n1. d4 Nf6 2. c4 e6 3. Nc3 (3. Nf3 d5) Bb4 *';
// The user's own games: one follows the repertoire to its end, one never meets it.
const MINE = [
  '[Event "Club"]\n[White "Me"]\n[Black "Rival, Ann"]\n[Result "1-0"]\n[Date "2026.03.01"]\n\n1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. e3 O-O 1-0',
  '[Event "Club"]\n[White "Me"]\n[Black "Other, Bo"]\n[Result "0-1"]\n[Date "2026.03.02"]\n\n1. e4 e5 2. Nf3 Nc6 0-1',
];

async function set_up(): Promise<{ owner: TestUser; games: string; page: Page }> {
  const owner = await ready_user();
  await api_call(owner, 'PATCH', '/api/auth/preferences', { myPlayerNames: ['Me'] });
  const { id: repertoire } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Queen pawn', uses: ['repertoire_white'] });
  await api_call(owner, 'PATCH', `/api/collections/${repertoire}/active`, { active: true });
  await api_call(owner, 'POST', `/api/collections/${repertoire}/import-one`, { pgn: REPERTOIRE });
  const { id: games } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'My games', uses: ['my_games'] });
  const page = await browser.new_page();
  await page.setViewportSize({ width: 1400, height: 900 });
  await sign_in(page, owner.token);
  return { owner, games, page };
}

// Waits until the drill shows `ply` moves and asks for the user's move.
const awaiting = (page: Page, ply: number) => page.locator(`.drill-screen[data-ply="${ply}"][data-can-move]`).waitFor();

const open_tasks = (owner: TestUser) => api_call<RepertoireTask[]>(owner, 'GET', '/api/repertoire-tasks?status=open');

describe('repertoire tasks in the browser', () => {
  test('own games imported with the check make a task, opened at its position and marked done', async () => {
    const { owner, games, page } = await set_up();
    await page.goto(`/collections/${games}`);
    await page.getByRole('button', { name: en.tools.pgn }).click();
    await page.getByLabel(en.repertoire.checkOnImport).check();
    await page.getByTestId('import-file').setInputFiles({ name: 'mine.pgn', mimeType: 'application/x-chess-pgn', buffer: Buffer.from(MINE.join('\n\n')) });
    const done = page.getByRole('dialog', { name: new RegExp(`^${en.import.modalTitleDone}`) });
    await done.waitFor({ timeout: 60_000 });
    await done.getByRole('button', { name: en.common.close }).click();

    await page.goto('/repertoire');
    const row = page.getByRole('row').filter({ hasText: 'Rival, Ann' });
    await row.waitFor();
    expect(await page.getByRole('row').filter({ hasText: 'Other, Bo' }).count()).toBe(0);
    const [task] = await open_tasks(owner);
    expect(task).toMatchObject({ kind: 'review-import', game: { white: 'Me' }, database: { name: 'Queen pawn' } });

    // The imported game gives way to the task's working game, shown at the task's move.
    await row.click();
    await page.waitForURL((url) => url.pathname.startsWith('/games/') && url.searchParams.get('task') === task!.id && !url.pathname.endsWith(`/${task!.game!.id}`));
    const banner = page.getByTestId('task-banner');
    await banner.getByText(en.repertoire.bannerReview).waitFor();
    await banner.getByText('♔ Queen pawn').waitFor();
    await current_move(page, task!.payload!.moveSan!).waitFor();

    await banner.getByRole('button', { name: en.repertoire.done, exact: true }).click();
    await page.waitForURL((url) => url.pathname === '/repertoire');
    await page.getByText(en.repertoire.emptyTitle).waitFor();
    expect(await open_tasks(owner)).toEqual([]);
    const [closed] = await api_call<RepertoireTask[]>(owner, 'GET', '/api/repertoire-tasks?status=closed');
    expect(closed).toMatchObject({ id: task!.id, status: 'done' });
  });

  test('a collection searched for repertoire games, then reviewed against the repertoire', async () => {
    const { owner, games, page } = await set_up();
    for (const pgn of MINE) await api_call(owner, 'POST', `/api/collections/${games}/import-one`, { pgn });
    expect(await open_tasks(owner)).toEqual([]);

    await page.goto('/repertoire');
    await page.getByText(en.repertoire.emptyTitle).waitFor();
    await page.getByRole('button', { name: en.repertoire.searchCollection }).first().click();
    const dialog = page.getByRole('dialog', { name: en.repertoire.scanTitle });
    await dialog.getByRole('textbox', { name: en.repertoire.scanCollection }).click();
    await page.getByRole('option', { name: 'My games' }).click();
    await dialog.getByLabel(en.repertoire.scanFrom, { exact: true }).fill('2026-04-01');
    await dialog.getByLabel(en.repertoire.scanTo, { exact: true }).fill('2026-03-01');
    await dialog.getByText(en.repertoire.scanDatesOrder).waitFor();
    expect(await dialog.getByRole('button', { name: en.repertoire.scanSearch }).isDisabled()).toBe(true);
    await dialog.getByLabel(en.repertoire.scanFrom, { exact: true }).fill('');
    await dialog.getByLabel(en.repertoire.scanTo, { exact: true }).fill('');
    await dialog.getByRole('button', { name: en.repertoire.scanSearch }).click();
    await dialog.getByTestId('repertoire.scanChecked').getByText('2').waitFor();
    await dialog.getByTestId('repertoire.scanCreated').getByText('1').waitFor();
    await dialog.getByRole('button', { name: en.common.cancel }).click();
    // The new task is listed without reloading.
    await page.getByRole('row').filter({ hasText: 'Rival, Ann' }).waitFor();

    await page.goto('/review');
    await page.getByRole('textbox', { name: en.review.repertoire, exact: true }).click();
    await page.getByRole('option', { name: '♔ Queen pawn' }).click();
    await page.getByRole('textbox', { name: en.review.games }).click();
    await page.getByRole('option', { name: 'My games' }).click();
    await page.getByRole('button', { name: en.review.analyze }).click();
    const report = page.getByTestId('review-report');
    await report.waitFor();
    const table = report.getByRole('table', { name: en.review.gamesTable });
    await table.getByRole('row').filter({ hasText: 'Me – Rival, Ann' }).waitFor();
    expect(await table.getByRole('row').count()).toBe(3);
  });

  test('a drill with a failed line makes a task whose review drills that line alone and closes it', async () => {
    const { owner, page } = await set_up();
    const { id: repertoire } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Open games', uses: ['repertoire_white'] });
    const pgn = '[White "Rep"]\n[Black "Rep"]\n[Result "*"]\n\n1. e4 e5 2. Nf3 (2. Bc4 Bc5) *';
    const { gameId } = await api_call<{ gameId: string }>(owner, 'POST', `/api/collections/${repertoire}/import-one`, { pgn });
    const moves = await api_call<MoveNode[]>(owner, 'GET', `/api/games/${gameId}/moves`);
    const failed = moves.find((node) => node.moveSan === 'Bc5')!.id;
    await api_call(owner, 'POST', `/api/training/games/${gameId}/attempt`, {
      success: false,
      correctMoves: 3,
      wrongMoves: 1,
      linesTrained: 2,
      linesTotal: 2,
      failedLeafIds: [failed],
      lineBased: true,
      resultId: crypto.randomUUID(),
      at: new Date().toISOString(),
    });

    await page.goto('/repertoire');
    const row = page.getByRole('row').filter({ hasText: `${en.repertoire.failedLines}: 1` });
    await row.click();
    await page.waitForURL((url) => url.pathname === `/training/${gameId}` && url.searchParams.has('review'));
    await page.getByRole('button', { name: en.training.startTraining }).click();
    await page.getByTestId('drill-review').getByText(en.training.reviewingLines_one.replace('{{count}}', '1')).waitFor();
    await awaiting(page, 0);
    await drag(page, 'e2', 'e4');
    await awaiting(page, 2);
    // The failed line is the whole run: it ends complete after it.
    await drag(page, 'f1', 'c4');
    const summary = page.getByRole('dialog', { name: en.training.gameCompleted });
    await summary.getByRole('button', { name: en.training.markDoneBack }).click();
    await page.waitForURL((url) => url.pathname === '/repertoire');
    await expect.poll(async () => (await api_call<RepertoireTask[]>(owner, 'GET', '/api/repertoire-tasks?status=closed')).map((task) => [task.kind, task.status])).toEqual([
      ['review-failed', 'done'],
    ]);
  });
});
