import { afterEach, describe, expect, it, vi } from 'vitest';
import { start_local_backend } from './local_backend';
import { memory_storage } from './testing/memory_storage';

const BASE = 'http://127.0.0.1:3199';

function shell_answering(answer: () => Promise<unknown>) {
  return { invoke: vi.fn(answer) };
}

describe('start_local_backend', () => {
  afterEach(() => vi.restoreAllMocks());

  it('stores the address and forgets an earlier failure', async () => {
    const storage = memory_storage({ localBackendFailed: '1', localApiBase: 'http://127.0.0.1:1', token: 'cloud' });
    const shell = shell_answering(async () => BASE);
    expect(await start_local_backend({ storage, shell })).toBe(BASE);
    expect(shell.invoke).toHaveBeenCalledWith('ensure_local_backend');
    expect(storage.dump()).toEqual({ localApiBase: BASE, token: 'cloud' });
  });

  it.each<{ case: string; before: Record<string, string>; token_after?: string }>([
    { case: 'first failure drops the local token', before: {} },
    { case: 'repeated failure keeps the cloud token', before: { localBackendFailed: '1' }, token_after: 't' },
  ])('$case', async ({ before, token_after }) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const storage = memory_storage({ ...before, localApiBase: BASE, token: 't' });
    const failure = new Error('el backend local ha acabat: 1');
    const shell = shell_answering(async () => {
      throw failure;
    });
    expect(await start_local_backend({ storage, shell })).toBeNull();
    expect(storage.dump()).toEqual({ localApiBase: BASE, localBackendFailed: '1', token: token_after });
    expect(error).toHaveBeenCalledWith("No s'ha pogut arrencar el backend local:", failure);
  });

  it('treats an answer without an address as a failure', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const storage = memory_storage({ token: 't' });
    expect(await start_local_backend({ storage, shell: shell_answering(async () => null) })).toBeNull();
    expect(storage.dump()).toEqual({ localBackendFailed: '1' });
  });
});
