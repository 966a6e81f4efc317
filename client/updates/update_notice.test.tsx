// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { switch_language } from '../i18n/i18n';
import type { ShellBridge } from '../platform/desktop_shell';
import { UpdateNotice } from './update_notice';
import { DISMISSED_KEY } from './update_storage';

beforeAll(() => switch_language('en'));
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('update notice', () => {
  it('after the first screen, offers what the start-up check found and remembers "later" for the session', async () => {
    const calls: string[] = [];
    const bridge: ShellBridge = {
      invoke: async (command) => {
        calls.push(command);
        if (command === 'check_update') return { version: '2.3', body: 'Quillmate 2.3' };
        return null;
      },
      listen: () => () => undefined,
    };
    vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
    window.quillmateShell = bridge;
    render(
      <MantineProvider>
        <UpdateNotice />
      </MantineProvider>,
    );
    await screen.findByText(en.desktopUpdate.available.replace('{{version}}', '2.3'));
    screen.getByRole('button', { name: en.desktopUpdate.install });
    // Notes that only name the product and version are not shown.
    expect(screen.queryByText('Quillmate 2.3')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: en.desktopUpdate.later }));
    await waitFor(() => expect(screen.queryByRole('status')).toBeNull());
    expect(window.sessionStorage.getItem(DISMISSED_KEY)).toBe('2.3');
    expect(calls).toEqual(['check_update', 'close_update']);
    delete window.quillmateShell;
  });
});
