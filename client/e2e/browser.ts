import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, inject } from 'vitest';
import { PATHS } from './paths';

export interface BrowserUse {
  // A page in a context of its own: empty storage, no cookies, base URL set to the server.
  new_page(): Promise<Page>;
}

// One headless browser per test file; contexts are closed after each test.
export function use_browser(): BrowserUse {
  let browser: Browser | undefined;
  const contexts: BrowserContext[] = [];

  beforeAll(async () => {
    // Chromium's sandbox refuses to start as root.
    const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
    browser = await chromium.launch({ executablePath: PATHS.chromium, headless: true, args });
  });
  afterEach(async () => {
    await Promise.all(contexts.splice(0).map((context) => context.close()));
  });
  afterAll(async () => {
    await browser?.close();
  });

  return {
    async new_page() {
      if (!browser) throw new Error('new_page() is for tests; the browser starts in beforeAll');
      const context = await browser.newContext({ baseURL: inject('base_url') });
      contexts.push(context);
      return context.newPage();
    },
  };
}
