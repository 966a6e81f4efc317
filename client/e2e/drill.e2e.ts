import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import type { TodaySummary, TrainingRecord } from '../training/training_types';
import { api_call, ready_user, sign_in } from './accounts';
import { use_browser } from './browser';
import { drag } from './game_board';

const browser = use_browser();

// Three White lines that part at move 2, so the program's replies never depend on chance.
const REPERTOIRE = '[White "Me"]\n[Black "Rep"]\n[Result "*"]\n\n1. e4 e5 2. Nf3 (2. Bc4 Bc5 3. c3) (2. Nc3 Nf6 3. f4) Nc6 3. Bb5 *';

const screen = (page: Page) => page.locator('.drill-screen');

// Waits until the board shows `ply` moves and asks for the user's move.
async function awaiting(page: Page, ply: number) {
  await page.locator(`.drill-screen[data-ply="${ply}"][data-can-move]`).waitFor();
}

// Plays the user's move; the program replies, or the line ends and the board returns to the start.
async function play(page: Page, from: string, to: string, then_ply: number) {
  await drag(page, from, to);
  await awaiting(page, then_ply);
}

const line_posts = (page: Page) => {
  const statuses: number[] = [];
  page.on('response', (response) => {
    if (response.request().method() === 'POST' && /\/api\/training\/games\/[^/]+\/line$/.test(response.url())) statuses.push(response.status());
  });
  return statuses;
};

// A new user's White repertoire of REPERTOIRE, their count of today so far, and a signed-in page.
async function repertoire_on_page() {
  const owner = await ready_user();
  const { id: collection } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Open games', uses: ['repertoire_white'] });
  const { gameId } = await api_call<{ gameId: string }>(owner, 'POST', `/api/collections/${collection}/import-one`, { pgn: REPERTOIRE });
  const count_before = (await api_call<TodaySummary>(owner, 'GET', '/api/training/today')).count;
  const page = await browser.new_page();
  await page.setViewportSize({ width: 1400, height: 900 });
  const posted = line_posts(page);
  await sign_in(page, owner.token);
  return { owner, gameId, count_before, page, posted };
}

describe('the line drill in the browser', () => {
  test('a repertoire drilled line by line with a wrong move, a shown move, a break, a lost connection and a finish', async () => {
    const { owner, gameId, count_before, page, posted } = await repertoire_on_page();
    await page.goto(`/training/${gameId}`);
    await page.getByRole('dialog', { name: en.training.readyToTrain }).waitFor();
    await page.getByRole('button', { name: en.training.startTraining }).click();
    await awaiting(page, 0);

    // A wrong first move: the expected one is named and drawn as an arrow, and only it goes on.
    await drag(page, 'd2', 'd4');
    await page.locator('.drill-screen[data-screen="show-hint"]').waitFor();
    await page.getByText(en.training.wrongMove.replace('{{expected}}', 'e4')).waitFor();
    expect(await page.locator('.cg-shapes line').count()).toBe(1);
    await play(page, 'e2', 'e4', 2);
    expect(await screen(page).getAttribute('data-screen')).toBe('playing');
    await play(page, 'g1', 'f3', 4);
    await page.getByRole('button', { name: en.training.showMove }).click();
    await page.getByText(en.training.solution.replace('{{expected}}', 'Bb5')).waitFor();
    await play(page, 'f1', 'b5', 0);
    await page.getByTestId('drill-line').getByText('Line 2 / 3').waitFor();

    // The second line is played without a connection; its result waits and goes out when it returns.
    await play(page, 'e2', 'e4', 2);
    await page.context().setOffline(true);
    await play(page, 'f1', 'c4', 4);
    await play(page, 'c2', 'c3', 0);
    await page.context().setOffline(false);
    await expect.poll(() => posted.filter((status) => status === 200).length, { timeout: 30_000 }).toBe(2);

    // Leaving and coming back offers the rest of the run.
    await page.goto('/training');
    await page.goto(`/training/${gameId}`);
    await page.getByText(en.training.continueWhere).waitFor();
    await page.getByRole('button', { name: en.training.resumeSession }).click();
    await awaiting(page, 0);
    await page.getByTestId('drill-wrong').getByText('Errors: 2').waitFor();
    await play(page, 'e2', 'e4', 2);
    await drag(page, 'b1', 'c3');
    await page.locator('.drill-screen[data-ply="4"]').waitFor();
    // The run ends without a connection: the summary says its result waits, until it is sent.
    await page.context().setOffline(true);
    await drag(page, 'f2', 'f4');

    const summary = page.getByTestId('drill-summary');
    await page.getByRole('dialog', { name: en.training.gameCompleted }).waitFor();
    await summary.getByText(en.training.completedWithErrors_other.replace('{{count}}', '2')).waitFor();
    await summary.getByText(en.training.attemptWaiting).waitFor();
    await page.context().setOffline(false);
    await summary.getByText(en.training.attemptWaiting).waitFor({ state: 'detached', timeout: 30_000 });
    await expect
      .poll(async () => (await api_call<TrainingRecord>(owner, 'GET', `/api/training/games/${gameId}`)).attempts, { timeout: 30_000 })
      .toBe(1);
    const record = await api_call<TrainingRecord>(owner, 'GET', `/api/training/games/${gameId}`);
    expect(record).toMatchObject({ attempts: 1, failures: 1, lastLinesTrained: 3, lastLinesTotal: 3, sessionState: null });
    await expect.poll(() => posted.filter((status) => status === 200).length).toBe(3);
    expect((await api_call<TodaySummary>(owner, 'GET', '/api/training/today')).count).toBe(count_before + 3);
  });

  test('a new game learnt line by line with arrows, left and resumed to the end', async () => {
    const { owner, gameId, count_before, page, posted } = await repertoire_on_page();
    await page.goto(`/training/learn/${gameId}`);
    await page.getByRole('dialog', { name: en.learn.title }).getByRole('button', { name: en.learn.start, exact: true }).click();
    await awaiting(page, 0);
    await page.getByText(en.learn.followArrow).waitFor();
    expect(await page.locator('.cg-shapes line').count()).toBe(1);

    await play(page, 'e2', 'e4', 2);
    // Stepping back shows the start and holds the board until the current position is back.
    await page.keyboard.press('Home');
    await page.getByRole('button', { name: en.learn.backToCurrent }).click();
    await awaiting(page, 2);
    await drag(page, 'd2', 'd4');
    await page.getByText(en.learn.notThatOne).waitFor();
    await play(page, 'g1', 'f3', 4);
    await drag(page, 'f1', 'b5');
    await page.getByText(en.learn.lineFinished).waitFor();
    await page.getByRole('button', { name: en.learn.nextLine }).click();
    await awaiting(page, 0);
    await play(page, 'e2', 'e4', 2);
    await play(page, 'f1', 'c4', 4);
    const saved = page.waitForResponse((response) => response.request().method() === 'PUT' && response.url().endsWith('/learn-session'));
    await drag(page, 'c2', 'c3');
    expect((await saved).ok()).toBe(true);
    await page.getByTestId('learn-seen').getByText('2 / 3').waitFor();

    await page.goto('/training');
    await page.goto(`/training/learn/${gameId}`);
    await page.getByText(en.training.continueWhere).waitFor();
    await page.getByRole('button', { name: en.training.resumeSession }).click();
    await page.locator('.drill-screen[data-line="2"][data-ply="0"][data-can-move]').waitFor();
    await play(page, 'e2', 'e4', 2);
    await play(page, 'b1', 'c3', 4);
    await drag(page, 'f2', 'f4');
    await page.getByText(en.learn.allSeen).waitFor();
    await page.getByRole('button', { name: en.learn.trainGame }).waitFor();

    await expect.poll(async () => (await api_call<TrainingRecord>(owner, 'GET', `/api/training/games/${gameId}`)).learnState, { timeout: 30_000 }).toBeNull();
    await expect.poll(() => posted.filter((status) => status === 200).length).toBe(3);
    expect((await api_call<TodaySummary>(owner, 'GET', '/api/training/today')).count).toBe(count_before + 3);
  });

  test('the random drill asks a main-line position, records its first answer and asks the next', async () => {
    const owner = await ready_user();
    const { id: collection } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Open games', uses: ['repertoire_white'] });
    await api_call(owner, 'POST', `/api/collections/${collection}/import-one`, { pgn: REPERTOIRE });

    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    const posted = line_posts(page);
    await sign_in(page, owner.token);
    await page.goto(`/training/random/${collection}`);
    await page.getByText(en.randomDrill.whiteToMove).waitFor();
    await page.locator('.random-drill[data-can-move]').waitFor();

    await drag(page, 'a2', 'a3');
    await page.getByText(en.randomDrill.wrong).waitFor();
    expect(await page.locator('.cg-shapes line').count()).toBe(1);
    const main = (await page.getByText(`${en.randomDrill.answer}:`).innerText()).split(':')[1]!.trim();
    expect(['Nf3', 'Bb5']).toContain(main);
    await (main === 'Nf3' ? drag(page, 'g1', 'f3') : drag(page, 'f1', 'b5'));
    await page.getByText(en.randomDrill.correct).waitFor();
    await page.getByText(en.randomDrill.accuracy.replace('{{pct}}', '50')).waitFor();
    await expect.poll(() => posted).toEqual([200]);
    // The next question follows by itself.
    await page.locator('.random-drill[data-can-move]').waitFor();
  });

  test('study mode replays a model game by guessing, a missed move costing one error', async () => {
    const owner = await ready_user();
    const { id: collection } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Classics', uses: ['model'] });
    const { gameId } = await api_call<{ gameId: string }>(owner, 'POST', `/api/collections/${collection}/import-one`, {
      pgn: '[White "Morphy"]\n[Black "Duke"]\n[Result "*"]\n\n1. e4 e5 2. Nf3 *',
    });
    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    // Opened from the model collection's game list.
    await page.goto(`/collections/${collection}`);
    await page.getByRole('button', { name: en.training.studyGame }).click();
    await page.waitForURL(`**/study/${gameId}`);
    const at = (index: number) => page.locator(`.study-screen[data-index="${index}"]`).waitFor();
    await at(0);

    await drag(page, 'e2', 'e4');
    await at(1);
    await page.getByText(en.study.correct, { exact: true }).waitFor();
    await drag(page, 'd7', 'd5');
    await page.getByText(en.study.wrong.replace('{{expected}}', 'e5')).waitFor();
    expect(await page.locator('.cg-shapes line').count()).toBe(1);
    await drag(page, 'c7', 'c5');
    await drag(page, 'e7', 'e5');
    await at(2);
    await page.getByRole('button', { name: en.training.showMove }).click();
    await page.getByText(en.training.solution.replace('{{expected}}', 'Nf3')).waitFor();
    await drag(page, 'g1', 'f3');
    await page.getByRole('dialog', { name: en.study.finished }).getByText(en.study.withErrors.replace('{{wrong}}', '2')).waitFor();
    await page.getByText(en.training.correctCount.replace('{{count}}', '1')).waitFor();
  });
});
