import { describe, expect, it } from 'vitest';
import type { ImportLog } from '../endpoints/imports';
import { wait_for_import } from './save_wait';

const log = (status: ImportLog['status']) => ({ status }) as ImportLog;

describe('waiting for a saved PGN to import', () => {
  it('reads until the import ends, retrying a failed read', async () => {
    let clock = 0;
    const answers = [() => log('running'), () => { throw new Error('network'); }, () => log('ok')];
    const result = await wait_for_import(async () => answers.shift()!(), async (ms) => void (clock += ms), () => clock);
    expect(result?.status).toBe('ok');
    expect(clock).toBe(2000);
  });

  it('gives up after ten minutes with the last log read', async () => {
    let clock = 0;
    const result = await wait_for_import(async () => log('running'), async (ms) => void (clock += ms), () => clock);
    expect(result?.status).toBe('running');
    expect(clock).toBe(600_000);
  });
});
