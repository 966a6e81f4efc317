// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { switch_language } from '../i18n/i18n';
import type { PrepCoverage, PrepSummary } from './prep_calls';
import { PrepSummaryView } from './prep_summary_view';

const row = (line: string, status: 'covered' | 'gap' | 'end' | 'open', games: number, more: object = {}) => ({
  line: line.split(' '),
  status,
  games,
  share: 0.5,
  score: null,
  firstYear: 2020,
  lastYear: 2024,
  repGameId: null,
  fenBefore: null,
  ...more,
});

const calls = vi.hoisted(() => ({ coverage: [] as string[][][] }));
vi.mock('./prep_calls', () => ({
  prep_calls: {
    summary: async (): Promise<PrepSummary> => ({
      form: [
        { id: 1, s: 1, date: '2025.01.02', opp: 'A', oppElo: 2100 },
        { id: 2, s: 0.5, date: '2024.11.02', opp: 'B', oppElo: null },
        { id: 3, s: 0.5, date: '2024.10.02', opp: 'C', oppElo: 1900 },
      ],
      style: null,
      openings: { white: [], black: [] },
      ecoTrend: null,
    }),
    coverage: async (pairs: string[][]): Promise<PrepCoverage> => {
      calls.coverage.push(pairs);
      return {
        myColor: 'black',
        hasRepertoire: true,
        repertoires: 1,
        total: 20,
        base: 18,
        coverage: 70,
        truncated: false,
        partial: false,
        likely: { line: ['e4', 'c5', 'Nf3'], prob: 0.42, games: 9, status: 'covered' },
        rows: [
          row('e4 c5', 'covered', 12),
          row('e4 c5 Nf3 d6', 'covered', 12),
          row('d4 Nf6 c4', 'gap', 5, { score: 60, lastYear: 2024 }),
          row('c4', 'gap', 2),
        ],
        replies: [{ move: 'e4', options: [{ san: 'c5', on: true, n: 2 }, { san: 'e5', on: false, n: 1 }] }],
      };
    },
  },
}));

const on_moves = vi.fn();
const on_line = vi.fn();

beforeAll(() => switch_language('en'));
beforeEach(() => {
  calls.coverage = [];
  on_moves.mockReset();
  on_line.mockReset();
  vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('the preparation summary', { timeout: 15_000 }, () => {
  it('against a White opponent shows the Black side only, with its form, main gap, rows and reply choices', async () => {
    render(
      <QueryClientProvider client={new QueryClient()}>
        <MantineProvider env="test">
          <MemoryRouter>
            <PrepSummaryView
              filters={{ players: ['Carlsen, Magnus'], color: 'white', gameTypes: [], sinceYears: 3, view: 'summary' }}
              moves={{ white: [], black: { e4: ['c5'] } }}
              on_moves={on_moves}
              on_line={on_line}
            />
          </MemoryRouter>
        </MantineProvider>
      </QueryClientProvider>,
    );
    await screen.findByText('Your Black repertoire against their White');
    expect(screen.queryByText('Your White repertoire against their Black')).toBeNull();
    expect(screen.queryByText('I play')).toBeNull();
    expect(calls.coverage[0]).toEqual([['player', 'Carlsen, Magnus'], ['sinceYear', String(new Date().getFullYear() - 2)], ['myColor', 'black'], ['reply', 'e4:c5']]);

    expect(await screen.findByText('67% in the last 3 games')).toBeTruthy();
    expect(screen.getByText('Not in your repertoire · played 5 times · scores 60% · 2024')).toBeTruthy();
    expect(screen.getByText('70% covered · 2 gaps · 18 of their games compared')).toBeTruthy();
    // "1.e4 c5" goes on unchanged into "2.Nf3 d6": only the longer line is listed.
    const lines = screen.getAllByRole('row').map((tr) => tr.querySelector('.prep-line')?.textContent);
    expect(lines).toEqual(['1.e4 c5 2.Nf3 d6', '1.d4 Nf6 2.c4', '1.c4']);

    fireEvent.click(screen.getByRole('checkbox', { name: '1…e5' }));
    expect(on_moves).toHaveBeenCalledWith({ white: [], black: { e4: ['c5', 'e5'] } });
    on_moves.mockReset();
    fireEvent.click(screen.getByRole('checkbox', { name: '1…c5' }));
    expect(on_moves).not.toHaveBeenCalled();

    fireEvent.click(screen.getByRole('button', { name: 'Show on the board' }));
    expect(on_line).toHaveBeenCalledWith(['e4', 'c5', 'Nf3'], 'black');
  });
});
