// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { ContextMenuHost } from '../app/frame/context_menu_host';
import { START_FEN } from '../chess/position_key';
import type { NextMoveStats, PositionGame, PositionStats } from '../endpoints/positions';
import { switch_language } from '../i18n/i18n';
import { ApiError } from '../platform/api_error';
import { ReferenceExplorer } from './reference_explorer';

const api = vi.hoisted(() => ({ stats: vi.fn(), games: vi.fn(), session_expired: vi.fn() }));
vi.mock('../endpoints/positions', () => ({ positions: { stats: api.stats, games: api.games } }));
vi.mock('../preferences/preferences_context', () => ({ usePreferences: () => [{ lichessExplorer: false }] }));
vi.mock('../session/session_context', () => ({ useSessionStore: () => ({ session_expired: api.session_expired }) }));

const SANS = ['e4', 'd4', 'Nf3', 'c4', 'g3', 'b3', 'f4', 'Nc3', 'b4'];
const move = (san: string, count: number): NextMoveStats => ({
  san,
  uci: `uci-${san}`,
  count,
  white: count,
  draws: 0,
  black: 0,
  firstYear: 2000,
  lastYear: 2020,
  topClassical: [],
  topRapidBlitz: [],
  topGames: [],
});
const stats = (partial = false): PositionStats => ({
  found: true,
  total: 450,
  white: 450,
  draws: 0,
  black: 0,
  partial,
  nextMoves: SANS.map((san, i) => move(san, 90 - i * 10)),
});
const game = (gameId: string, nextSan: string): PositionGame => ({
  gameId,
  white: 'Ann',
  black: 'Bo',
  whiteElo: 2400,
  blackElo: null,
  result: '1-0',
  gameDate: '2020.01.01',
  event: null,
  collection: 'Ref',
  hasComments: false,
  nextSan,
  nextNumber: 1,
  nextIsWhite: true,
});

const NO_GAMES = { games: [], total: 0, partial: false };

function show(props: Partial<Parameters<typeof ReferenceExplorer>[0]> = {}) {
  const handlers = { on_play: vi.fn(), on_open_game: vi.fn() };
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <MantineProvider>
      <ContextMenuHost>
        <QueryClientProvider client={client}>
          <ReferenceExplorer fen={START_FEN} scope={{ kind: 'reference' }} active {...handlers} {...props} />
        </QueryClientProvider>
      </ContextMenuHost>
    </MantineProvider>,
  );
  return handlers;
}

beforeAll(() => switch_language('en'));
beforeEach(() => vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} })));
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  vi.unstubAllGlobals();
  sessionStorage.clear();
});

// Drawing the panel with its components takes a while in jsdom on a busy machine.
describe('ReferenceExplorer', { timeout: 15_000 }, () => {
  it('shows the first 7 moves, folds the rest into one row, and plays a clicked move', async () => {
    api.stats.mockResolvedValue(stats());
    api.games.mockResolvedValue({ games: [game('1', 'e4'), game('2', 'd4')], total: 2, partial: false });
    const { on_play, on_open_game } = show();

    // A ceiling for a loaded machine, not a wait.
    const others = await screen.findByRole('button', { name: 'Show the other 2 moves' }, { timeout: 5000 });
    const table = others.closest('table')!;
    expect(within(table).queryByRole('button', { name: 'b4' })).toBeNull();
    fireEvent.click(within(table).getByRole('button', { name: 'Nf3' }));
    expect(on_play).toHaveBeenCalledWith('Nf3', 'uci-Nf3');

    fireEvent.click(others);
    expect(within(table).getByRole('button', { name: 'b4' })).toBeTruthy();

    fireEvent.click(await screen.findByRole('cell', { name: '1. d4' }, { timeout: 5000 }));
    expect(on_open_game).toHaveBeenCalledWith('2');
    expect(api.stats).toHaveBeenCalledWith(START_FEN, { kind: 'reference' }, expect.objectContaining({ gameType: undefined }));
  });

  it('keeps a partial list on screen with its notice', async () => {
    api.stats.mockResolvedValue(stats(true));
    api.games.mockResolvedValue(NO_GAMES);
    show();
    expect(await screen.findByText(/this list is incomplete for now/, {}, { timeout: 5000 })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'e4' })).toBeTruthy();
  });

  it('asks nothing until activated when the page leaves it to the user', async () => {
    api.stats.mockResolvedValue(stats());
    api.games.mockResolvedValue(NO_GAMES);
    show({ active: undefined });
    expect(api.stats).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Activate' }));
    await screen.findByRole('button', { name: 'e4' }, { timeout: 5000 });
  });

  it.each([
    ['a missing cloud session', new ApiError(0, 'x', 'cloud_session'), /connect to it to see them/, true],
    ['a lost connection', new ApiError(0, 'x', 'network'), /cannot be reached/, false],
    ['any other failure', new ApiError(500, 'x'), /could not be loaded/, false],
  ])('explains %s and offers to try again', async (_, error, message, reconnect) => {
    api.stats.mockRejectedValue(error);
    api.games.mockResolvedValue(NO_GAMES);
    show();
    const alert = await screen.findByRole('alert', {}, { timeout: 5000 });
    expect(alert.textContent).toMatch(message);
    expect(within(alert).queryByRole('button', { name: 'Connect to the cloud' }) !== null).toBe(reconnect);
    if (reconnect) fireEvent.click(within(alert).getByRole('button', { name: 'Connect to the cloud' }));
    fireEvent.click(within(alert).getByRole('button', { name: 'Try again' }));
    await waitFor(() => expect(api.stats).toHaveBeenCalledTimes(2), { timeout: 5000 });
    expect(api.session_expired).toHaveBeenCalledTimes(reconnect ? 1 : 0);
  });
});
