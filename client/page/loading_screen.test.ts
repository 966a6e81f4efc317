// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { load_index_page, run_inline_script } from './testing/index_page';

const EN = {
  loading: 'Loading…',
  starting: 'Starting the local database…',
  setting_up: 'Setting up the local database…',
  converting: 'Converting the local database to UTF-8…',
  opening: 'Opening Quillmate…',
  first_run: 'This is the first time: it can take a minute or two.',
  slow: "This is taking longer than usual: if the app didn't close properly, the database is recovering.",
  conversion: "This can take a few minutes. Don't close the app.",
};

function shown() {
  const screen = document.getElementById('qm-loading')!;
  return {
    text: screen.querySelector('.qm-loading-text')?.textContent,
    hint: screen.querySelector('.qm-loading-hint')?.textContent,
  };
}

// A desktop shell whose backend reports whatever the test sets.
function fake_shell(initial: { phase: string; firstRun: boolean }) {
  const backend = { status: initial };
  const invoke = vi.fn(async (command: string) => {
    if (command !== 'local_backend_status') throw new Error(`command ${command} not found`);
    return backend.status;
  });
  vi.stubGlobal('quillmateShell', { invoke });
  return { backend, invoke };
}

async function start_page() {
  run_inline_script('qm-loading-script');
  await vi.advanceTimersByTimeAsync(0);
}

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  localStorage.setItem('qmLanguage', 'en');
  load_index_page();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('loading screen language', () => {
  it.each([
    { stored: 'en', browser: 'es-ES', text: 'Loading…' },
    { stored: 'pt-BR', browser: 'en-US', text: 'A carregar…' },
    { stored: null, browser: 'es-ES', text: 'Cargando…' },
    { stored: null, browser: 'de-DE', text: 'Carregant…' },
    { stored: 'fr', browser: 'en-US', text: 'Carregant…' },
  ])('stored $stored, browser $browser → $text', async ({ stored, browser, text }) => {
    if (stored === null) localStorage.removeItem('qmLanguage');
    else localStorage.setItem('qmLanguage', stored);
    vi.stubGlobal('navigator', { language: browser });
    await start_page();
    expect(shown()).toEqual({ text, hint: '' });
    expect(document.getElementById('qm-loading')?.hasAttribute('dir')).toBe(false);
  });

  it('is right-to-left in Arabic', async () => {
    localStorage.setItem('qmLanguage', 'ar');
    fake_shell({ phase: 'initdb', firstRun: true });
    await start_page();
    expect(document.getElementById('qm-loading')?.getAttribute('dir')).toBe('rtl');
    expect(shown()).toEqual({
      text: 'جارٍ إعداد قاعدة البيانات المحلية…',
      hint: 'هذه هي المرة الأولى: قد يستغرق الأمر دقيقة أو دقيقتين.',
    });
  });
});

describe('loading screen in the desktop shell', () => {
  it('says "Loading…" for the first three seconds of a normal start, then names the phase', async () => {
    fake_shell({ phase: 'postgres', firstRun: false });
    await start_page();
    expect(shown()).toEqual({ text: EN.loading, hint: '' });
    await vi.advanceTimersByTimeAsync(3000);
    expect(shown()).toEqual({ text: EN.loading, hint: '' });
    await vi.advanceTimersByTimeAsync(500);
    expect(shown()).toEqual({ text: EN.starting, hint: '' });
    await vi.advanceTimersByTimeAsync(16_500);
    expect(shown()).toEqual({ text: EN.starting, hint: '' });
    await vi.advanceTimersByTimeAsync(500);
    expect(shown()).toEqual({ text: EN.starting, hint: EN.slow });
  });

  it('names the phase at once on the first run, with the first-run hint until the server is ready', async () => {
    const { backend } = fake_shell({ phase: 'initdb', firstRun: true });
    await start_page();
    expect(shown()).toEqual({ text: EN.setting_up, hint: EN.first_run });
    backend.status = { phase: 'ready', firstRun: true };
    await vi.advanceTimersByTimeAsync(500);
    expect(shown()).toEqual({ text: EN.opening, hint: '' });
  });

  it('names a conversion at once, with its own hint', async () => {
    fake_shell({ phase: 'convert', firstRun: false });
    await start_page();
    expect(shown()).toEqual({ text: EN.converting, hint: EN.conversion });
  });

  it.each([
    ['starting', EN.starting],
    ['postgres', EN.starting],
    ['initdb', EN.setting_up],
    ['schema', 'Updating the local database…'],
    ['server', 'Starting the local server…'],
    ['ready', EN.opening],
    ['failed', EN.loading],
    ['', EN.loading],
  ])('after three seconds, phase "%s" reads %s', async (phase, text) => {
    const { backend } = fake_shell({ phase: 'starting', firstRun: false });
    await start_page();
    backend.status = { phase, firstRun: false };
    await vi.advanceTimersByTimeAsync(3500);
    expect(shown().text).toBe(text);
  });

  it('keeps its text when the shell lacks the status command', async () => {
    const invoke = vi.fn(async () => {
      throw new Error('command local_backend_status not found');
    });
    vi.stubGlobal('quillmateShell', { invoke });
    await start_page();
    await vi.advanceTimersByTimeAsync(25_000);
    expect(invoke).toHaveBeenCalled();
    expect(shown()).toEqual({ text: EN.loading, hint: '' });
  });

  it('stops asking once the application has replaced the loading screen', async () => {
    const { invoke } = fake_shell({ phase: 'postgres', firstRun: false });
    await start_page();
    await vi.advanceTimersByTimeAsync(1000);
    const asked = invoke.mock.calls.length;
    document.getElementById('root')!.replaceChildren();
    await vi.advanceTimersByTimeAsync(5000);
    expect(invoke.mock.calls.length).toBe(asked);
    expect(vi.getTimerCount()).toBe(0);
  });
});

it('does not poll outside the desktop shell', async () => {
  await start_page();
  expect(vi.getTimerCount()).toBe(0);
  expect(shown()).toEqual({ text: EN.loading, hint: '' });
});
