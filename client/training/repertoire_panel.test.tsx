// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ExplorerScope } from '../endpoints/positions';
import { switch_language } from '../i18n/i18n';
import { RepertoirePanel } from './repertoire_panel';
import type { RepertoireGame, RepertoireMatch } from './repertoire_lookup';

const api = vi.hoisted(() => ({ lookup: vi.fn() }));
vi.mock('../endpoints/training', () => ({ training: { repertoire_lookup: api.lookup } }));
// The games tree has its own tests; here it only shows what it was asked for.
vi.mock('../explorer/reference_explorer', () => ({
  ReferenceExplorer: ({ scope }: { scope: ExplorerScope }) => <div data-testid="tree">{JSON.stringify(scope)}</div>,
}));

const FEN_A = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1';
const FEN_B = 'rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1';
const game = (gameId: string, moveSan: string): RepertoireGame => ({
  gameId, moveSan, white: 'Ann', whiteElo: 2400, black: 'Bo', blackElo: null, year: 2021, event: 'Open', result: '1-0',
});
const match = (id: string, fields: Partial<RepertoireMatch>): RepertoireMatch => ({
  id, name: `Col ${id}`, shortName: `C${id}`, isRepertoireWhite: false, isRepertoireBlack: false, isModel: false, games: [], ...fields,
});

function show(fen = FEN_A) {
  const on_play = vi.fn();
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const panel = (at: string) => (
    <MantineProvider>
      <QueryClientProvider client={client}>
        <MemoryRouter>
          <RepertoirePanel fen={at} on_play={on_play} on_open_game={vi.fn()} />
        </MemoryRouter>
      </QueryClientProvider>
    </MantineProvider>
  );
  const view = render(panel(fen));
  return { on_play, move_to: (at: string) => view.rerender(panel(at)) };
}

beforeAll(() => switch_language('en'));
beforeEach(() => vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} })));
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  vi.unstubAllGlobals();
});

describe('RepertoirePanel', { timeout: 15_000 }, () => {
  it('shows the local repertoires’ tree on any line, counts each side, and asks nothing with both sides off', async () => {
    api.lookup.mockResolvedValue([match('1', { isRepertoireWhite: true, isRepertoireBlack: true, games: [game('5', 'e5')] }), match('2', { isRepertoireBlack: true, games: [game('6', 'c5')] })]);
    const { move_to } = show();
    expect((await screen.findByTestId('tree')).textContent).toBe(JSON.stringify({ kind: 'collections', ids: ['1', '2'], anyLine: true }));
    expect(screen.getByRole('button', { name: /White Rep\. \(1\)/ })).toBeTruthy();
    expect(screen.getByRole('button', { name: /Black Rep\. \(2\)/ })).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: /White Rep\./ }));
    fireEvent.click(screen.getByRole('button', { name: /Black Rep\./ }));
    expect(screen.queryByTestId('tree')).toBeNull();
    move_to(FEN_B);
    expect(api.lookup).toHaveBeenCalledTimes(1);
    expect(api.lookup).not.toHaveBeenCalledWith(FEN_B);
  });

  it('lists cloud-only games with model games after their divider, and plays a move', async () => {
    api.lookup.mockResolvedValue([
      match('cloud:8', { shortName: 'Models', isModel: true, isRepertoireWhite: true, games: [game('cloud:80', 'c5')] }),
      match('cloud:9', { shortName: 'Najdorf', isRepertoireWhite: true, games: [game('cloud:90', 'e5')] }),
    ]);
    const { on_play } = show();
    const rows = within((await screen.findByText('Model games')).closest('tbody')!).getAllByRole('row');
    expect(rows.map((row) => row.textContent)).toEqual([
      'e5Ann (2400)Bo2021Open · Najdorf1-0',
      'Model games',
      'c5Ann (2400)Bo2021Open · Models1-0',
    ]);
    fireEvent.click(within(rows[0]!).getByRole('button', { name: 'e5' }));
    expect(on_play).toHaveBeenCalledWith('e5');
  });

  it('says so when no switched-on side holds the position', async () => {
    api.lookup.mockResolvedValue([match('3', { isRepertoireBlack: true, games: [game('7', 'e5')] })]);
    show();
    fireEvent.click(await screen.findByRole('button', { name: /Black Rep\. \(1\)/ }));
    expect(screen.getByText('This position is not in the repertoire')).toBeTruthy();
  });
});
