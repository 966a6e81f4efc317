import { mkdirSync, readFileSync, rmSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import ar from '../i18n/catalogue/ar.json';
import en from '../i18n/catalogue/en.json';
import { api_call, ready_user, sign_in } from './accounts';
import { use_browser } from './browser';

const browser = use_browser();

// Screenshots are kept for people to look at, never compared.
const ARTIFACTS = fileURLToPath(new URL('artifacts/look/', import.meta.url));

// The sRGB bytes a colour paints, whatever syntax the computed style reports it in.
function painted(page: Page, css: string): Promise<number[]> {
  return page.evaluate((color) => {
    const canvas = document.createElement('canvas').getContext('2d');
    if (!canvas) throw new Error('no 2D canvas');
    canvas.fillStyle = color;
    canvas.fillRect(0, 0, 1, 1);
    return [...canvas.getImageData(0, 0, 1, 1).data].slice(0, 3);
  }, css);
}

// Navigation entries whose text is wider than the box that clips it; throws when none is shown, so the check is never empty.
async function cut_off_labels(page: Page): Promise<string[]> {
  const { shown, cut } = await page.evaluate(() => {
    const bodies = [...document.querySelectorAll<HTMLElement>('nav .mantine-NavLink-body')].filter((body) => body.offsetParent !== null);
    return { shown: bodies.length, cut: bodies.filter((body) => body.scrollWidth > body.clientWidth).map((body) => body.textContent ?? '') };
  });
  if (shown === 0) throw new Error('no navigation entry shown');
  return cut;
}

async function pick_from_user_menu(page: Page, texts: typeof en, submenu: string, item: string) {
  await page.getByRole('button', { name: texts.nav.userMenu }).click();
  await page.getByRole('menuitem', { name: submenu }).hover();
  await page.getByRole('menuitem', { name: item }).click();
}

describe('the look of the program', () => {
  test('walk the sections in English and Arabic, then dark theme and another piece set', async () => {
    rmSync(ARTIFACTS, { recursive: true, force: true });
    mkdirSync(ARTIFACTS, { recursive: true });
    console.log(`look screenshots: ${ARTIFACTS}`);

    const owner = await ready_user();
    const collection = await api_call<{ id: string }>(owner, 'POST', '/api/collections', { name: 'Look games' });
    const game = await api_call<{ id: string }>(owner, 'POST', `/api/collections/${collection.id}/games`, { white: 'Anand, Viswanathan', black: 'Kramnik, Vladimir', result: '*' });

    const page = await browser.new_page();
    await page.setViewportSize({ width: 1280, height: 800 });
    await sign_in(page, owner.token);
    let step = 0;
    const artefact = (name: string) => `${ARTIFACTS}${String(++step).padStart(2, '0')}-${name}.png`;
    const shot = (name: string) => page.screenshot({ path: artefact(name) });
    const titled = (title: string) => page.waitForFunction((expected) => document.title === expected, `${title} — Quillmate`);

    await page.goto('/');
    const rail = page.getByRole('navigation', { name: en.nav.mainMenu });
    await titled(en.nav.sections.home);
    await shot('home');

    // A section with several screens opens its list; the first match is the section, not a screen named like it.
    await rail.getByText(en.nav.sections.collections, { exact: true }).first().click();
    await rail.getByRole('link', { name: en.screens.home, exact: true }).click();
    await titled(en.screens.home);
    await shot('collections');

    await rail.getByText(en.nav.sections.training, { exact: true }).first().click();
    const soon = rail.getByRole('link', { name: en.screens.trainingGoals });
    expect(await soon.textContent()).toContain(en.nav.soon);
    await shot('soon-entries');

    await rail.getByRole('link', { name: en.nav.sections.settings }).click();
    await titled(en.screens.settings);
    await page.getByRole('heading', { name: en.settings.sections.general }).waitFor();
    expect(await cut_off_labels(page)).toEqual([]);
    await shot('settings');

    // The user menu's account entry opens the account section.
    await page.getByRole('button', { name: en.nav.userMenu }).click();
    await page.getByRole('menuitem', { name: en.nav.account }).click();
    await page.getByRole('heading', { name: en.settings.sections.account }).waitFor();
    await page.getByRole('main').getByRole('button', { name: en.nav.signOut }).waitFor();
    await shot('settings-account');

    // Arabic mirrors the whole frame: the rail moves to the right.
    await pick_from_user_menu(page, en, en.common.language, 'العربية');
    await page.waitForFunction(() => document.dir === 'rtl');
    const arabic_rail = page.getByRole('navigation', { name: ar.nav.mainMenu });
    await arabic_rail.getByRole('link', { name: ar.nav.sections.settings }).waitFor();
    const box = await arabic_rail.boundingBox();
    expect(box!.x).toBeGreaterThan(1280 / 2);
    expect(await cut_off_labels(page)).toEqual([]);
    await shot('settings-arabic');

    await arabic_rail.getByRole('link', { name: ar.nav.sections.home }).click();
    await titled(ar.nav.sections.home);
    await shot('home-arabic');

    await pick_from_user_menu(page, ar, ar.nav.theme, ar.nav.themeDark);
    await expect.poll(() => page.evaluate(() => getComputedStyle(document.body).backgroundColor).then((color) => painted(page, color)).then((rgb) => rgb.reduce((a, b) => a + b)), { timeout: 10_000 }).toBeLessThan(200);
    await shot('home-arabic-dark');

    // Another piece set and board colours, chosen in the settings, reach the game's board.
    await page.goto('/settings?section=board');
    await page.getByRole('heading', { name: ar.settings.sections.board }).waitFor();
    const pieces = page.getByRole('group', { name: ar.settings.pieceSet });
    await pieces.getByRole('button', { name: ar.settings.pieceSets.merida }).click();
    await page.getByRole('group', { name: ar.settings.boardTheme }).getByRole('button', { name: ar.settings.boardThemes.green }).click();
    await expect.poll(() => pieces.getByRole('button', { name: ar.settings.pieceSets.merida }).getAttribute('aria-pressed'), { timeout: 10_000 }).toBe('true');
    await shot('settings-board-dark');
    await expect.poll(() => api_call<{ pieceSet?: string; boardTheme?: string }>(owner, 'GET', '/api/auth/preferences'), { timeout: 10_000 }).toMatchObject({ pieceSet: 'merida', boardTheme: 'green' });

    await page.goto(`/games/${game.id}`);
    const king = page.locator('[data-testid=game-board] .cg-wrap piece.king.white');
    await king.waitFor();
    const picture = await king.evaluate((element) => getComputedStyle(element).backgroundImage);
    expect(picture).toContain('/pieces/merida/wk.svg');
    // The picture is served and decodes, not only named.
    const width = await page.evaluate(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      return image.naturalWidth;
    }, '/pieces/merida/wk.svg');
    expect(width).toBeGreaterThan(0);
    // Even in Arabic the files run a to h from the left.
    const files = await page.locator('[data-testid=game-board] coords.files coord').evaluateAll((coords) => coords.map((coord) => coord.getBoundingClientRect().left));
    expect(files).toHaveLength(8);
    expect(files).toEqual([...files].sort((a, b) => a - b));
    const board = await page.locator('[data-testid=game-board] cg-board').evaluate((element) => getComputedStyle(element).backgroundColor);
    expect(await painted(page, board)).toEqual([0xee, 0xee, 0xd2]);
    await shot('game-merida-green-dark');

    // The board's downloaded picture is drawn in the same colours, with its pieces.
    await page.getByTestId('game-board').click({ button: 'right', modifiers: ['Shift'] });
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('menuitem', { name: ar.board.downloadImage }).click()]);
    const image_path = artefact('board-image');
    await download.saveAs(image_path);
    const png = readFileSync(image_path).toString('base64');
    const [a8, e1_centre] = await page.evaluate(async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const ctx = canvas.getContext('2d');
      if (!ctx) throw new Error('no 2D canvas');
      ctx.drawImage(image, 0, 0);
      const cell = image.width / 8;
      const at = (x: number, y: number) => [...ctx.getImageData(x, y, 1, 1).data].slice(0, 3);
      return [at(2, 2), at(cell * 4.5, cell * 7.5)];
    }, png);
    expect(a8).toEqual([0xee, 0xee, 0xd2]);
    expect(e1_centre).not.toEqual([0x76, 0x96, 0x56]);
  });
});
