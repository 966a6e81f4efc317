import { describe, expect, it, vi } from 'vitest';
import type { ShellBridge } from '../platform/desktop_shell';
import { create_update_driver } from './update_driver';
import { LAST_CHECK_KEY, UPDATE_CHECKED_EVENT } from './update_storage';

function memory(): Storage {
  const items = new Map<string, string>();
  return { getItem: (key) => items.get(key) ?? null, setItem: (key, value) => void items.set(key, value), removeItem: (key) => void items.delete(key) } as Storage;
}

// A shell whose commands answer from a table and record the order they were called in.
function fake_shell(answers: Record<string, () => unknown>) {
  const calls: string[] = [];
  const shell: ShellBridge = {
    invoke: async (command) => {
      calls.push(command);
      const answer = answers[command];
      if (!answer) throw new Error(`command ${command} not found`);
      return answer();
    },
    listen: () => () => undefined,
  };
  return { shell, calls };
}

describe('update driver', () => {
  it('a failed installation starts the local server again before the error shows', async () => {
    const events: string[] = [];
    const { shell, calls } = fake_shell({
      check_update: () => ({ version: '2.3', body: null }),
      download_update: () => null,
      stop_local_backend: () => null,
      install_update: () => {
        throw new Error('signatura no vàlida');
      },
    });
    const local = memory();
    const driver = create_update_driver({
      shell,
      local,
      session: memory(),
      every: () => () => undefined,
      now: () => new Date('2026-01-02T03:04:05Z'),
      announce: (event) => events.push(event),
      // The phase the notice shows at the moment the server is started again.
      start_backend: async () => void calls.push(`start_backend while ${driver.get().phase}`),
    });
    driver.dispatch({ kind: 'manual' });
    await vi.waitFor(() => expect(driver.get().version).toBe('2.3'));
    expect(JSON.parse(local.getItem(LAST_CHECK_KEY)!)).toEqual({ at: '2026-01-02T03:04:05.000Z', latest: '2.3' });
    expect(events).toEqual([UPDATE_CHECKED_EVENT]);
    driver.dispatch({ kind: 'install' });
    await vi.waitFor(() => expect(driver.get().phase).toBe('error'));
    expect(driver.get().error).toBe('signatura no vàlida');
    expect(calls).toEqual(['check_update', 'download_update', 'stop_local_backend', 'install_update', 'start_backend while installing']);
  });
});
