import type { Page } from 'playwright-core';
import { describe, expect, test } from 'vitest';
import { use_browser } from './browser';

const browser = use_browser();

// The sRGB bytes and alpha a colour paints, whatever syntax the computed style reports it in.
function body_background(page: Page): Promise<number[]> {
  return page.evaluate(() => {
    const canvas = document.createElement('canvas').getContext('2d');
    if (!canvas) throw new Error('no 2D canvas');
    canvas.fillStyle = getComputedStyle(document.body).backgroundColor;
    canvas.fillRect(0, 0, 1, 1);
    return [...canvas.getImageData(0, 0, 1, 1).data];
  });
}

describe('start page', () => {
  test('dark theme before paint', async () => {
    const page = await browser.new_page();
    await page.addInitScript(() => localStorage.setItem('ee_prefs', JSON.stringify({ theme: 'dark' })));
    // The application's scripts are held back, so whatever is dark here was done by the page itself.
    const held: string[] = [];
    let release = () => {};
    const released = new Promise<void>((resolve) => (release = resolve));
    await page.route('**/assets/*.js', async (route) => {
      held.push(route.request().url());
      await released;
      await route.continue();
    });
    try {
      await page.goto('/', { waitUntil: 'commit' });
      await page.waitForFunction(
        () => document.readyState !== 'loading' && [...document.querySelectorAll<HTMLLinkElement>('link[rel=stylesheet]')].every((link) => link.sheet !== null),
        undefined,
        { polling: 50 },
      );
      await expect.poll(() => held.length).toBeGreaterThan(0);

      expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('dark');
      const [red = 0, green = 0, blue = 0, alpha = 0] = await body_background(page);
      expect(alpha).toBe(255);
      expect(red + green + blue).toBeLessThan(200);
    } finally {
      release();
      await page.unrouteAll({ behavior: 'wait' });
    }
  });

  test('the application replaces the loading screen', async () => {
    const page = await browser.new_page();
    // Records, in the page's own clock (zero at navigation start), when #root first holds the application.
    await page.addInitScript(() => {
      const drawn = () => {
        const root = document.getElementById('root');
        return root !== null && root.children.length > 0 && root.querySelector(':scope > #qm-loading') === null;
      };
      new MutationObserver((_, observer) => {
        if (!drawn()) return;
        (window as { first_screen_ms?: number }).first_screen_ms = performance.now();
        observer.disconnect();
      }).observe(document, { childList: true, subtree: true });
    });
    await page.goto('/');

    const first_screen = await page.waitForFunction(() => (window as { first_screen_ms?: number }).first_screen_ms);
    console.log(`first screen: the application replaced the loading screen ${Math.round(Number(await first_screen.jsonValue()))} ms after navigation start`);
    await page.locator('#root > :not(#qm-loading):not(style)').first().waitFor({ state: 'visible' });
    expect(await page.locator('#qm-loading').count()).toBe(0);
  });
});
