import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in, type TestUser } from './accounts';
import { use_browser } from './browser';
import { current_move, open_game } from './game_board';

const browser = use_browser();
const ENGINE_WAIT = { timeout: 30_000 };

const slot = (page: Page) => page.locator('.engine-slot[data-engine="wasm"]');

async function depth(page: Page): Promise<number> {
  return Number(await slot(page).getAttribute('data-depth'));
}

// Resolves once the browser engine has searched the shown position to at least `wanted`.
async function depth_reaches(page: Page, wanted: number) {
  await page.waitForFunction((d) => Number(document.querySelector<HTMLElement>('.engine-slot[data-engine="wasm"]')?.dataset.depth) >= d, wanted, ENGINE_WAIT);
}

async function game_with_moves(owner: TestUser): Promise<string> {
  const collection = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Engine games' });
  const pgn = '[White "Fischer, Robert"]\n[Black "Spassky, Boris"]\n[Result "*"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *';
  const { gameId } = await api_call<{ gameId: string }>(owner, 'POST', `/api/collections/${collection.id}/import-one`, { pgn });
  return gameId;
}

describe('the browser engine', () => {
  test('on in a game: depth grows, its arrow, steps, threat mode, a pasted line kept over a reload, and closed', async () => {
    const owner = await ready_user();
    const game = await game_with_moves(owner);
    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    await open_game(page, game);

    await page.getByRole('button', { name: en.engine.switch }).click();
    await slot(page).waitFor();
    await depth_reaches(page, 6);
    const first = await depth(page);
    await depth_reaches(page, first + 2);
    await page.locator('[data-testid="engine-arrows"] g[data-engine="wasm"]:not([data-dashed])').waitFor();

    // Quick steps: the lines that follow belong to the last position, Black to move after 2.Nf3.
    for (let i = 0; i < 3; i += 1) await page.keyboard.press('ArrowRight');
    await current_move(page, 'Nf3').waitFor();
    await page.locator('.engine-line[data-rank="1"] .moves', { hasText: /^2…/ }).waitFor(ENGINE_WAIT);

    await page.keyboard.press('x');
    await page.getByRole('button', { name: new RegExp(`${en.engine.threat} · ${en.engine.threatWhite}`) }).waitFor();
    await page.locator('[data-testid="engine-arrows"] g[data-dashed]').waitFor(ENGINE_WAIT);
    await page.keyboard.press('x');
    await page.locator('[data-testid="engine-arrows"] g:not([data-dashed])').waitFor(ENGINE_WAIT);

    // At the end of the game the engine's line is all new moves.
    await page.keyboard.press('ArrowDown');
    await current_move(page, 'a6').waitFor();
    await page.locator('.engine-line[data-rank="1"] .moves', { hasText: /^4\./ }).waitFor(ENGINE_WAIT);
    await depth_reaches(page, 4);
    const before = (await api_call<unknown[]>(owner, 'GET', `/api/games/${game}/moves`)).length;
    await page.locator('.engine-line[data-rank="1"]').click({ button: 'right' });
    await page.getByRole('menuitem', { name: en.engine.pasteLine }).click();
    await expect.poll(async () => (await api_call<unknown[]>(owner, 'GET', `/api/games/${game}/moves`)).length, ENGINE_WAIT).toBeGreaterThan(before);
    const after = (await api_call<unknown[]>(owner, 'GET', `/api/games/${game}/moves`)).length;
    await page.reload();
    await page.getByTestId('notation').locator('.move').nth(after - 1).waitFor();
    expect(await page.getByTestId('notation').locator('.move').count()).toBe(after);

    // The engine view came back with the page; its menu closes it and the engine stops.
    await slot(page).waitFor();
    await page.locator('.panel-header[data-view="engine"]').getByRole('button', { name: en.game.panelMenu }).click();
    await page.getByRole('menu', { name: en.game.panelMenu }).getByRole('menuitem', { name: en.common.close }).click();
    await page.getByTestId('engine-panel').waitFor({ state: 'detached' });
    await page.getByTestId('engine-arrows').waitFor({ state: 'detached' });
    expect(await page.getByRole('button', { name: en.engine.switch }).getAttribute('aria-pressed')).toBe('false');
  });

  test('settings: hide the engine, then two lines to depth 12 for it', async () => {
    const owner = await ready_user();
    const game = await game_with_moves(owner);
    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    await page.goto('/settings?section=engines');

    const row = page.getByRole('region', { name: en.engine.browserName });
    const shown = row.getByRole('switch', { name: en.engine.showInGames.replace('{{name}}', en.engine.browserName) });
    await shown.uncheck({ force: true });
    await expect.poll(() => api_call<{ hiddenEngines: string[] }>(owner, 'GET', '/api/auth/preferences').then((p) => p.hiddenEngines), ENGINE_WAIT).toEqual(['wasm']);
    await shown.check({ force: true });
    await expect.poll(() => api_call<{ hiddenEngines: string[] }>(owner, 'GET', '/api/auth/preferences').then((p) => p.hiddenEngines), ENGINE_WAIT).toEqual([]);

    await row.getByRole('button', { name: en.engine.settings }).click();
    // The options come from the engine itself the first time.
    const lines = row.getByRole('textbox', { name: en.engine.opt.MultiPV });
    await lines.waitFor(ENGINE_WAIT);
    await lines.fill('2');
    await row.getByRole('textbox', { name: en.engine.limit }).click();
    await page.getByRole('option', { name: en.engine.limit_depth }).click();
    await row.getByRole('textbox', { name: en.engine.limit_depth }).fill('12');
    await expect
      .poll(() => api_call<{ engineTuning: Record<string, unknown> }>(owner, 'GET', '/api/auth/preferences').then((p) => p.engineTuning.wasm), ENGINE_WAIT)
      .toEqual({ values: { MultiPV: 2 }, limit: { kind: 'depth', value: 12 } });

    await open_game(page, game);
    await page.getByRole('button', { name: en.engine.switch }).click();
    // A bounded search ends by itself at its depth.
    await page.locator('.engine-slot[data-engine="wasm"][data-depth="12"]:not([data-thinking])').waitFor(ENGINE_WAIT);
    expect(await page.locator('.engine-line').count()).toBe(2);
    expect(await slot(page).getByTestId('line-count').textContent()).toBe('2');
  });

  test("the computer's own Stockfish through the server's engine socket: depth grows, its arrow, steps", async () => {
    const owner = await ready_user();
    const game = await game_with_moves(owner);
    await api_call(owner, 'PATCH', '/api/auth/preferences', { hiddenEngines: ['wasm'] });
    const page = await browser.new_page();
    await page.setViewportSize({ width: 1400, height: 900 });
    await sign_in(page, owner.token);
    // With the browser engine hidden, the switch has an engine only once the status has come.
    const status = page.waitForResponse((r) => r.url().endsWith('/api/engine/status'));
    await open_game(page, game);
    expect((await (await status).json()).local).toHaveLength(1);

    await page.getByRole('button', { name: en.engine.switch }).click();
    const native = page.locator('.engine-slot[data-engine^="local:"]');
    await native.waitFor(ENGINE_WAIT);
    await page.waitForFunction(() => Number(document.querySelector<HTMLElement>('.engine-slot[data-engine^="local:"]')?.dataset.depth) >= 10, null, ENGINE_WAIT);
    await page.locator('[data-testid="engine-arrows"] g[data-engine^="local:"]').waitFor(ENGINE_WAIT);
    for (let i = 0; i < 3; i += 1) await page.keyboard.press('ArrowRight');
    await current_move(page, 'Nf3').waitFor();
    await page.locator('.engine-line[data-rank="1"] .moves', { hasText: /^2…/ }).waitFor(ENGINE_WAIT);
    expect(await native.textContent()).toContain('Stockfish 15.1');
  });
});
