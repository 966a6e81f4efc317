import { describe, expect, test } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in } from './accounts';
import { use_browser } from './browser';
import { drag, move, play } from './game_board';

const browser = use_browser();

describe('the game page in the browser', () => {
  test('play a line and a variation, promote, annotate, draw, reload, share and open the link signed out', async () => {
    const owner = await ready_user();
    const collection = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Training games' });
    const game = await api_call<{ id: string }>(owner, 'POST', `/api/collections/${collection.id}/games`, { white: 'Carlsen, Magnus', black: 'Nepomniachtchi, Ian', result: '*' });

    const page = await browser.new_page();
    await sign_in(page, owner.token);
    await page.goto(`/games/${game.id}`);
    await page.getByTestId('game-board').waitFor();
    await page.locator('.cg-wrap piece').first().waitFor();

    await play(page, 'e2', 'e4', 'e4');
    await play(page, 'e7', 'e5', 'e5');
    await play(page, 'g1', 'f3', 'Nf3');
    await move(page, 'e5').click();
    await play(page, 'b1', 'c3', 'Nc3');
    await expect.poll(() => move(page, 'Nc3').evaluate((el) => el.classList.contains('main'))).toBe(false);

    await move(page, 'Nc3').click({ button: 'right' });
    await page.getByRole('menuitem', { name: en.annotation.promote }).click();
    await expect.poll(() => move(page, 'Nc3').evaluate((el) => el.classList.contains('main'))).toBe(true);
    expect(await move(page, 'Nf3').evaluate((el) => el.classList.contains('main'))).toBe(false);

    await move(page, 'Nc3').click();
    await page.keyboard.type('!');
    await move(page, 'Nc3').locator('.glyphs', { hasText: '!' }).waitFor();

    await move(page, 'Nc3').dblclick();
    const comment = page.getByRole('dialog', { name: en.annotation.dialogTitle });
    await comment.getByRole('textbox', { name: en.annotation.commentText }).fill('Vienna-style development');
    await comment.getByRole('button', { name: en.collections.save }).click();
    await page.getByTestId('notation').getByText('Vienna-style development').waitFor();

    await move(page, 'Nc3').click({ button: 'right' });
    await page.getByRole('menuitem', { name: en.clockEdit.addTitle }).click();
    const clock = page.getByRole('dialog', { name: en.clockEdit.addTitle });
    await clock.getByLabel(en.clockEdit.label).fill('90');
    await clock.getByText('= 1:30:00').waitFor();
    await clock.getByRole('button', { name: en.collections.save }).click();
    await move(page, 'Nc3').locator('.clock', { hasText: '1:30:00' }).waitFor();

    // The drawing is written a moment after the last change: the reload waits for that write's answer.
    const drawing_saved = page.waitForResponse(
      (answer) =>
        answer.request().method() === 'PATCH' &&
        answer.url().includes(`/api/games/${game.id}/nodes/`) &&
        (answer.request().postData() ?? '').includes('boardAnnotations'),
    );
    await drag(page, 'c3', 'd5', 'right');
    await move(page, 'Nc3').locator('.user-mark').waitFor();
    expect((await drawing_saved).ok()).toBe(true);

    await page.reload();
    await move(page, 'Nc3').locator('.glyphs', { hasText: '!' }).waitFor();
    expect(await move(page, 'Nc3').evaluate((el) => el.classList.contains('main'))).toBe(true);
    await page.getByTestId('notation').getByText('Vienna-style development').waitFor();
    await move(page, 'Nc3').locator('.clock', { hasText: '1:30:00' }).waitFor();
    await move(page, 'Nc3').locator('.user-mark').waitFor();

    await page.getByRole('button', { name: en.game.menu }).click();
    await page.getByRole('menuitem', { name: en.share.title }).click();
    const share = page.getByRole('dialog', { name: en.share.title });
    await share.getByRole('button', { name: en.share.create }).click();
    const link = await share.getByTestId('share-link').inputValue();
    expect(link).toMatch(/\/shared\/[A-Za-z0-9_-]{16,}$/);

    const visitor = await browser.new_page();
    await visitor.goto(new URL(link).pathname);
    // Without an account the moves are written with figurines, the default set's solid ones on screen.
    await move(visitor, '♞c3').waitFor();
    await visitor.getByTestId('notation').getByText('Vienna-style development').waitFor();
    await visitor.getByRole('heading', { name: /Carlsen/ }).waitFor();
  });
});
