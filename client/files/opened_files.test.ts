import { describe, expect, it, vi } from 'vitest';
import { create_opened_files_pass } from './opened_files';

describe('opened files pass', () => {
  it('opens every path in order, goes on after a failure, and runs one pass at a time', async () => {
    const events: string[] = [];
    let release = () => {};
    const take = vi.fn(async () => ['/a.pgn', '/bad.pgn', '/c.zip'].map((path) => ({ path, ticket: `t${path}` })));
    const pass = create_opened_files_pass({
      take,
      open: async ({ path, ticket }) => {
        if (path === '/a.pgn') await new Promise<void>((resolve) => (release = resolve));
        if (path === '/bad.pgn') throw new Error('not a file');
        return { collectionId: ticket, collectionName: path };
      },
      opened: (result) => events.push(`opened ${result.collectionId}`),
      failed: (path, error) => events.push(`failed ${path}: ${(error as Error).message}`),
    });
    const first = pass();
    await pass();
    release();
    await first;
    expect(take).toHaveBeenCalledTimes(1);
    // Each file goes with its own ticket.
    expect(events).toEqual(['opened t/a.pgn', 'failed /bad.pgn: not a file', 'opened t/c.zip']);
  });
});
