import { describe, expect, it, vi } from 'vitest';
import { memory_storage } from '../platform/testing/memory_storage';
import { token_with } from '../platform/testing/tokens';
import { create_preferences, type PreferencesDeps } from './preferences_core';

const ann_token = token_with({ userId: 1, iat: 1 });
const bob_token = token_with({ userId: 2, iat: 1 });

function setup(stored: Record<string, string>, overrides: Partial<PreferencesDeps> = {}) {
  const storage = memory_storage(stored);
  const deps: PreferencesDeps = {
    storage,
    interface_language: () => 'en',
    fetch_server: vi.fn(async () => ({})),
    fetch_cloud: vi.fn(async () => null),
    save_server: vi.fn(async () => ({})),
    save_cloud: vi.fn(async () => ({})),
    ...overrides,
  };
  return { store: create_preferences(deps), deps, storage };
}

const stored_prefs = (storage: { getItem(key: string): string | null }) => JSON.parse(storage.getItem('ee_prefs') ?? '{}');

describe('preferences store', () => {
  it('starts from the defaults overlaid with the local copy', () => {
    const { store } = setup({ token: ann_token, ee_prefs: JSON.stringify({ theme: 'dark', commentTextSize: 99 }) });
    expect(store.get()).toMatchObject({ theme: 'dark', commentTextSize: 24, notation: 'san' });
  });

  it('overlays server copy, cloud copy and this user\'s unsynced copy, in that order', async () => {
    const { store, storage } = setup(
      { token: ann_token, ee_prefs_unsynced: JSON.stringify({ uid: '1', prefs: { boardTheme: 'wood' } }) },
      {
        fetch_server: async () => ({ theme: 'dark', boardTheme: 'green', colorPalette: 'coral' }),
        fetch_cloud: async () => ({ colorPalette: 'slate', boardTheme: 'blue' }),
      },
    );
    await store.load();
    expect(store.get()).toMatchObject({ theme: 'dark', colorPalette: 'slate', boardTheme: 'wood' });
    expect(stored_prefs(storage)).toMatchObject({ boardTheme: 'wood' });
  });

  it('ignores another user\'s unsynced copy and an empty cloud copy', async () => {
    const { store } = setup(
      { token: ann_token, ee_prefs_unsynced: JSON.stringify({ uid: '2', prefs: { boardTheme: 'wood' } }) },
      { fetch_server: async () => ({ boardTheme: 'green' }), fetch_cloud: async () => ({}) },
    );
    await store.load();
    expect(store.get().boardTheme).toBe('green');
  });

  it('drops a load whose token changed meanwhile, and all but the newest load', async () => {
    let answer_slow!: (value: unknown) => void;
    const fetch_server = vi
      .fn<() => Promise<unknown>>()
      .mockImplementationOnce(() => new Promise((resolve) => (answer_slow = resolve)))
      .mockResolvedValueOnce({ boardTheme: 'blue' });
    const { store } = setup({ token: ann_token }, { fetch_server });
    const slow = store.load();
    await store.load();
    answer_slow({ boardTheme: 'wood' });
    await slow;
    expect(store.get().boardTheme).toBe('blue');

    const { store: other, storage } = setup({ token: ann_token }, { fetch_server: async () => ({ boardTheme: 'wood' }) });
    const pending = other.load();
    storage.setItem('token', bob_token);
    await pending;
    expect(other.get().boardTheme).toBe('classic');
  });

  it('saves only after the first load, and a failed save is merged back at the next load', async () => {
    const save_server = vi.fn<PreferencesDeps['save_server']>().mockRejectedValue(new Error('offline'));
    const { store, storage, deps } = setup({ token: ann_token }, { save_server });
    await store.change({ boardTheme: 'wood' });
    expect(save_server).not.toHaveBeenCalled();
    expect(stored_prefs(storage).boardTheme).toBe('wood');

    await store.load();
    await store.change({ pieceSet: 'merida' });
    expect(JSON.parse(storage.getItem('ee_prefs_unsynced')!)).toMatchObject({ uid: '1', prefs: { pieceSet: 'merida' } });

    // A reload: the server still has the old record.
    const again = create_preferences({ ...deps, fetch_server: async () => ({ pieceSet: 'standard' }), save_server: vi.fn(async () => ({})) });
    await again.load();
    expect(again.get().pieceSet).toBe('merida');
    await again.change({ theme: 'dark' });
    expect(storage.getItem('ee_prefs_unsynced')).toBeNull();
  });

  it('a saved change also goes to the cloud copy; a refused value changes nothing', async () => {
    const { store, deps } = setup({ token: ann_token });
    await store.load();
    await store.change({ theme: 'dark', colorPalette: 'purple' as never });
    expect(deps.save_cloud).toHaveBeenCalledWith(expect.objectContaining({ theme: 'dark', colorPalette: 'blue' }));
  });

  it('a sign-out returns to the signed-out defaults; a sign-in reloads from the defaults', async () => {
    const { store, storage } = setup({ token: ann_token, ee_prefs: JSON.stringify({ boardTheme: 'wood', theme: 'dark' }) }, {
      fetch_server: async () => ({ pieceSet: 'merida' }),
    });
    storage.removeItem('token');
    await store.session_changed();
    expect(store.get()).toMatchObject({ theme: 'light', boardTheme: 'classic', notation: 'figurine' });
    storage.setItem('token', bob_token);
    await store.session_changed();
    expect(store.get()).toMatchObject({ theme: 'system', boardTheme: 'classic', pieceSet: 'merida' });
  });
});
