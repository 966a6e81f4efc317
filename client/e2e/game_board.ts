import type { Locator, Page } from 'playwright-core';

// Moves on the game page's board, seen from White, and the notation's move items.

async function square(page: Page, name: string): Promise<{ x: number; y: number }> {
  const box = await page.getByTestId('game-board').boundingBox();
  if (!box) throw new Error('no board');
  const cell = box.width / 8;
  const file = name.charCodeAt(0) - 97;
  const rank = Number(name[1]) - 1;
  return { x: box.x + cell * (file + 0.5), y: box.y + cell * (7 - rank + 0.5) };
}

// The right button draws arrows.
export async function drag(page: Page, from: string, to: string, button: 'left' | 'right' = 'left') {
  const a = await square(page, from);
  const b = await square(page, to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down({ button });
  await page.mouse.move(b.x, b.y, { steps: 6 });
  await page.mouse.up({ button });
}

export const move = (page: Page, san: string): Locator =>
  page.getByTestId('notation').locator('.move').filter({ has: page.locator('.san', { hasText: new RegExp(`^${san}$`) }) });

export const current_move = (page: Page, san: string): Locator => move(page, san).and(page.locator('[data-current]'));

// Plays a move and waits until it stands in the notation as the current move.
export async function play(page: Page, from: string, to: string, san: string) {
  await drag(page, from, to);
  await current_move(page, san).waitFor();
}

export async function open_game(page: Page, id: string) {
  await page.goto(`/games/${id}`);
  await page.getByTestId('game-board').waitFor();
  await page.locator('.cg-wrap piece').first().waitFor();
}
