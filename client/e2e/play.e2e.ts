import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in } from './accounts';
import { use_browser } from './browser';
import { drag } from './game_board';

const browser = use_browser();
const ENGINE_WAIT = { timeout: 30_000 };

const screen = (page: Page) => page.locator('.practice-screen');

// The game has reached `ply` half-moves (the engine's replies included).
async function ply_reaches(page: Page, ply: number) {
  await page.locator(`.practice-screen[data-ply="${ply}"]`).waitFor(ENGINE_WAIT);
}

const seconds = (text: string | null) => {
  const [m, s] = (text ?? '').split(':').map(Number);
  return m! * 60 + s!;
};

describe('practice against the engine', () => {
  test('a position where the engine moves first: a reply, resigning, the verdict, and the game saved to a collection', async () => {
    const owner = await ready_user();
    const collection = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Practice games' });
    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    await page.goto('/play?pos=kp_draw-1');

    const card = page.getByTestId('practice-card');
    await card.getByText(`${en.practice.youPlayBlack} · ${en.practice.goal_draw} · ${en.practice.engineFirst}`).waitFor();
    await ply_reaches(page, 1);
    // Seen from White, the board helpers' squares hold; Black's king can always step back to e8.
    await page.getByRole('button', { name: en.blitz.flip }).click();
    await drag(page, 'e7', 'e8');
    await page.getByTestId('practice-moves').getByText('Ke8').waitFor();
    await ply_reaches(page, 3);
    expect(await page.getByTestId('practice-moves').textContent()).toMatch(/^1\.K\w+ Ke8 2\.\S+/);

    await page.getByRole('button', { name: en.blitz.resign }).click();
    const over = page.getByTestId('game-over');
    await over.getByText(`1–0 · ${en.blitz.over_resign}`).waitFor();
    expect(await over.getByTestId('verdict').textContent()).toBe(en.practice.goalMissed);
    expect(await screen(page).getAttribute('data-ply')).toBe('3');

    await over.getByRole('textbox', { name: en.openPgn.saveTo }).click();
    await page.getByRole('option', { name: 'Practice games' }).click();
    await over.getByRole('button', { name: en.openPgn.save, exact: true }).click();
    await over.getByText('Saved to “Practice games”.').waitFor();
    const { games } = await api_call<{ games: { id: string }[] }>(owner, 'GET', `/api/collections/${collection.id}/games`);
    expect(games).toHaveLength(1);
    const header = await api_call<{ white: string; black: string; result: string; startingFen: string | null }>(owner, 'GET', `/api/games/${games[0]!.id}`);
    expect(header).toMatchObject({ white: 'Stockfish (nivell 8)', black: 'Jo', result: '1-0', startingFen: '8/4k3/8/4K3/4P3/8/8/8 w - - 0 1' });
    expect(await api_call<unknown[]>(owner, 'GET', `/api/games/${games[0]!.id}/moves`)).toHaveLength(3);

    await over.getByRole('button', { name: en.practice.backToCatalogue }).click();
    await page.getByRole('heading', { name: en.practice.title, level: 1 }).waitFor();
    expect(new URL(page.url()).searchParams.has('pos')).toBe(false);
  });

  test('a full game from the dialog: moves, clocks that run and gain the increment, resigning, and a new game', async () => {
    const owner = await ready_user();
    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    // An unknown position leaves the catalogue shown.
    await page.goto('/play?pos=kq_k-99');
    await page.locator('[data-position="kq_k-1"]').waitFor();
    expect(new URL(page.url()).searchParams.has('pos')).toBe(false);
    await page.goto('/play?pos=full_game-1');

    const dialog = page.getByRole('dialog', { name: en.practice.cat_game });
    await dialog.getByText(en.practice.fullGameIntro).waitFor();
    expect(new URL(page.url()).searchParams.has('pos')).toBe(false);
    await dialog.getByRole('textbox', { name: en.practice.timeControl }).click();
    await page.getByRole('option', { name: '3+2' }).click();
    await dialog.getByRole('button', { name: en.practice.startGame }).click();

    await drag(page, 'e2', 'e4');
    await ply_reaches(page, 2);
    // Each side has spent less than the two seconds its move brought back.
    expect(seconds(await page.getByTestId('clock-b').textContent())).toBeGreaterThanOrEqual(180);
    const white = await page.getByTestId('clock-w').textContent();
    await page.waitForFunction((shown) => document.querySelector('[data-testid="clock-w"]')?.textContent !== shown, white);
    expect(seconds(await page.getByTestId('clock-w').textContent())).toBeLessThan(seconds(white));

    await drag(page, 'd2', 'd4');
    await ply_reaches(page, 4);
    await page.getByRole('button', { name: en.blitz.resign }).click();
    await page.getByTestId('game-over').getByText(`0–1 · ${en.blitz.over_resign}`).waitFor();
    const stopped = await page.getByTestId('clock-w').textContent();
    expect(await page.getByTestId('verdict').count()).toBe(0);

    await page.getByRole('button', { name: en.practice.newGame }).click();
    await dialog.getByRole('button', { name: en.practice.startGame }).waitFor();
    expect(await page.getByTestId('clock-w').textContent()).toBe(stopped);
  });
});
