import type { Page } from 'playwright-core';
import { readFileSync } from 'node:fs';
import { describe, expect, inject, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import type { TrainingRecord } from '../training/training_types';
import { api_call, ready_user, sign_in, type TestUser } from './accounts';
import { use_browser } from './browser';
import { drag } from './game_board';

const browser = use_browser();

// Qh7+ Kf8 Qh8#, where Rh8+ mates a move later too; the open game with Black's reply played for the user;
// a back-rank mate in one.
const EXERCISES = [
  '[White "Rook lift"]\n[Black "Back rank"]\n[SetUp "1"]\n[FEN "6k1/5pp1/3P4/8/8/3Q4/7R/1B4K1 w - - 0 1"]\n[Result "1-0"]\n\n1. Qh7+ Kf8 2. Qh8# 1-0',
  '[White "Open"]\n[Black "Game"]\n[Result "*"]\n\n1. e4 e5 2. Nf3 *',
  '[White "Corridor"]\n[Black "Mate"]\n[SetUp "1"]\n[FEN "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1"]\n[Result "1-0"]\n\n1. Ra8# 1-0',
];

async function tactics_collection(): Promise<{ owner: TestUser; id: string; games: string[] }> {
  const owner = await ready_user();
  const { id } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Mates', uses: ['tactics'] });
  const games: string[] = [];
  for (const pgn of EXERCISES) games.push((await api_call<{ gameId: string }>(owner, 'POST', `/api/collections/${id}/import-one`, { pgn })).gameId);
  return { owner, id, games };
}

async function signed_in_page(owner: TestUser): Promise<Page> {
  const page = await browser.new_page();
  await page.setViewportSize({ width: 1400, height: 900 });
  await sign_in(page, owner.token);
  return page;
}

// Waits until the exercise asks for the user's move with `ply` moves played.
const awaiting = (page: Page, ply: number) => page.locator(`.exercise-screen[data-state="playing"][data-can-move][data-ply="${ply}"]`).waitFor();
const state = (page: Page, name: string) => page.locator(`.exercise-screen[data-state="${name}"]`).waitFor();
const record = (owner: TestUser, id: string) => api_call<TrainingRecord>(owner, 'GET', `/api/training/games/${id}`);

describe('exercise sessions in the browser', () => {
  test('a tactics session: an alternative mate, a reply played for the user, a miss, the summary and the records', async () => {
    const { owner, id, games } = await tactics_collection();
    const page = await signed_in_page(owner);

    // The wrong category's route leads to the collection's own.
    await page.goto(`/training/endgames/${id}`);
    await page.waitForURL(`**/training/tactics/${id}`);
    await page.getByText(`(${en.endgames.available.replace('{{count}}', '3')} · ${en.endgames.pending.replace('{{count}}', '3')})`, { exact: false }).waitFor();
    await page.getByRole('button', { name: en.endgames.start }).click();

    // Another move that forces mate solves it.
    await awaiting(page, 0);
    await page.getByText(en.endgames.exerciseOf.replace('{{current}}', '1').replace('{{total}}', '3')).waitFor();
    await drag(page, 'h2', 'h8');
    await state(page, 'feedback-ok');
    await page.getByText(en.endgames.alternative.replace('{{move}}', 'Rh8+')).waitFor();
    await page.getByRole('button', { name: en.endgames.next }).click();

    // Black's reply comes by itself; Enter goes on from the solution.
    await awaiting(page, 0);
    await drag(page, 'e2', 'e4');
    await awaiting(page, 2);
    await drag(page, 'g1', 'f3');
    await state(page, 'feedback-ok');
    await page.getByText(en.endgames.solved).waitFor();
    await page.keyboard.press('Enter');

    // A miss names the expected move and draws it.
    await awaiting(page, 0);
    await drag(page, 'g1', 'f1');
    await state(page, 'feedback-ko');
    await page.getByText(en.endgames.wrong.replace('{{played}}', 'Kf1').replace('{{expected}}', 'Ra8#')).waitFor();
    expect(await page.locator('.cg-shapes line, .cg-shapes g').count()).toBeGreaterThan(0);
    await page.getByRole('button', { name: en.endgames.seeSummary }).click();

    const summary = page.getByTestId('exercise-summary');
    await summary.getByText(en.endgames.gotRight.replace('{{ok}}', '2').replace('{{total}}', '3').replace('{{pct}}', '67')).waitFor();
    await summary.getByText('Corridor – Mate · Kf1 ≠ Ra8#').waitFor();

    // Each exercise's record moved once, the miss as a failure.
    await expect.poll(async () => (await Promise.all(games.map((game) => record(owner, game)))).map((r) => [r.attempts, r.lastResult])).toEqual([
      [1, 'success'],
      [1, 'success'],
      [1, 'failure'],
    ]);
  });

  test('a single exercise: missed, analysed on the analysis board and opened in the editor, back to its solution each time, repeated and solved', async () => {
    const { owner, id, games } = await tactics_collection();
    const corridor = games[2]!;
    const page = await signed_in_page(owner);
    await page.goto(`/training/tactics/${id}?game=${corridor}`);
    await awaiting(page, 0);
    await drag(page, 'g1', 'f1');
    await state(page, 'feedback-ko');
    const missed = page.getByText(en.endgames.wrong.replace('{{played}}', 'Kf1').replace('{{expected}}', 'Ra8#'));
    await missed.waitFor();

    // The analysis board opens on the exercise's start, titled after White, with a way back.
    await page.getByRole('button', { name: en.endgames.analyse }).click();
    await page.waitForURL('**/tables?**');
    const address = new URL(page.url()).searchParams;
    expect([address.get('fen'), address.get('orientation'), address.get('title')]).toEqual(['6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1', 'white', 'Corridor']);
    await page.getByRole('link', { name: en.common.back }).click();
    await state(page, 'feedback-ko');
    await missed.waitFor();

    // So does the game editor, left with Escape.
    await page.getByRole('button', { name: en.endgames.edit }).click();
    await page.waitForURL(`**/games/${corridor}?**`);
    await page.getByTestId('notation').waitFor();
    await page.keyboard.press('Escape');
    await state(page, 'feedback-ko');
    await missed.waitFor();

    await page.getByRole('button', { name: en.endgames.repeat }).click();
    await awaiting(page, 0);
    await drag(page, 'a1', 'a8');
    await state(page, 'feedback-ok');
    await page.getByRole('button', { name: en.endgames.backToCollection }).waitFor();
    expect(await page.getByRole('button', { name: en.endgames.next }).count()).toBe(0);
    await expect.poll(async () => (await record(owner, corridor)).attempts).toBe(2);
  });

  test('a test from the next untried exercise: no feedback until the result, then each solution on request', async () => {
    const { owner, id, games } = await tactics_collection();
    await api_call(owner, 'POST', `/api/training/games/${games[0]}/attempt`, { success: true, correctMoves: 2, wrongMoves: 0, resultId: crypto.randomUUID(), at: new Date().toISOString() });
    const page = await signed_in_page(owner);
    await page.goto(`/training/tactics/${id}?test=1&from=next`);

    await awaiting(page, 0);
    await page.getByText(en.endgames.exerciseOf.replace('{{current}}', '1').replace('{{total}}', '2')).waitFor();
    await page.getByText(en.endgames.test, { exact: true }).waitFor();
    await drag(page, 'e2', 'e4');
    await awaiting(page, 2);
    await drag(page, 'g1', 'f3');
    await state(page, 'test-next');

    // The miss shows only the expected move's arrow, then the test goes on by itself.
    await awaiting(page, 0);
    await drag(page, 'g1', 'f1');
    await state(page, 'test-next');
    expect(await page.getByText(en.endgames.wrong.split(';')[0]!.replace('{{played}}', 'Kf1')).count()).toBe(0);
    expect(await page.locator('.cg-shapes line, .cg-shapes g').count()).toBeGreaterThan(0);

    const summary = page.getByTestId('exercise-summary');
    await summary.getByText(en.endgames.testSolved.replace('{{ok}}', '1').replace('{{total}}', '2').replace('{{pct}}', '50'), { exact: false }).waitFor();
    await summary.getByRole('button', { name: /Corridor – Mate/ }).click();
    await page.getByTestId('exercise-solution').getByText('Ra8#').waitFor();
    await page.getByRole('button', { name: en.endgames.backToSummary }).click();
    await summary.waitFor();
  });

  test('a strategy session: a plan checked by its first move and known, another revealed and not known', async () => {
    const owner = await ready_user();
    const { id } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Plans', uses: ['strategy'] });
    const games: string[] = [];
    for (const pgn of [
      '[White "Centre"]\n[Black "Plan"]\n[Result "*"]\n\n{Take the centre.} 1. e4 e5 2. d4 *',
      '[White "Flank"]\n[Black "Plan"]\n[Result "*"]\n\n1. c4 e5 2. Nc3 *',
    ])
      games.push((await api_call<{ gameId: string }>(owner, 'POST', `/api/collections/${id}/import-one`, { pgn })).gameId);
    const page = await signed_in_page(owner);
    await page.goto(`/training/strategy/${id}`);
    await page.getByText(en.endgames.strategyOrderHint).waitFor();
    await page.getByRole('button', { name: en.endgames.start }).click();

    await page.getByText('Take the centre.').waitFor();
    await drag(page, 'e2', 'e4');
    await page.locator('.exercise-screen[data-state="revealed"]').waitFor();
    await page.getByText(en.endgames.correct, { exact: true }).waitFor();
    await page.getByRole('button', { name: en.endgames.knewIt }).click();

    await page.getByText(en.endgames.noHint).waitFor();
    await page.getByRole('button', { name: en.endgames.reveal }).click();
    await page.getByTestId('exercise-solution').getByText('Nc3').waitFor();
    await page.getByRole('button', { name: en.endgames.didntKnow }).click();

    await page.getByTestId('exercise-summary').getByText(en.endgames.gotRight.replace('{{ok}}', '1').replace('{{total}}', '2').replace('{{pct}}', '50')).waitFor();
    await expect.poll(async () => (await Promise.all(games.map((game) => record(owner, game)))).map((r) => [r.lastResult, r.lastCorrectMoves, r.lastWrongMoves])).toEqual([
      ['success', 1, 0],
      ['failure', 0, 1],
    ]);
  });

  test("the program's own endgame set, imported as an endgames collection: its first exercise solved", async () => {
    const owner = await ready_user();
    const { id } = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Endgames', uses: ['endgames'] });
    const form = new FormData();
    form.append('pgn', new Blob([readFileSync(new URL('../../assets/content/exercises/endgames.pgn', import.meta.url))]), 'endgames.pgn');
    const upload = await fetch(new URL(`/api/collections/${id}/import`, inject('base_url')), { method: 'POST', headers: { Authorization: `Bearer ${owner.token}` }, body: form });
    expect(upload.status).toBeLessThan(300);
    const { importLogId } = (await upload.json()) as { importLogId: string };
    await expect.poll(async () => (await api_call<{ status: string }>(owner, 'GET', `/api/imports/${importLogId}`)).status, { timeout: 30_000 }).toBe('ok');
    const { games } = await api_call<{ games: { id: string }[] }>(owner, 'GET', `/api/collections/${id}/games?sortBy=id&sortDir=asc&limit=60`);
    expect(games).toHaveLength(50);

    // 8/7k/8/8/5P2/2K5/8/8 w: 1.Kd4 Kg6 2.Ke5 Kf7 3.Kf5, the replies played for the user.
    const page = await signed_in_page(owner);
    await page.goto(`/training/endgames/${id}?game=${games[0]!.id}`);
    for (const [ply, from, to] of [[0, 'c3', 'd4'], [2, 'd4', 'e5'], [4, 'e5', 'f5']] as const) {
      await awaiting(page, ply);
      await drag(page, from, to);
    }
    await state(page, 'feedback-ok');
    await expect.poll(async () => (await record(owner, games[0]!.id)).attempts).toBe(1);
  });
});
