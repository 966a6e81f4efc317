// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { uci_line_to_san } from '../chess/board_moves';
import type { Collection } from '../endpoints/collections';
import { switch_language } from '../i18n/i18n';
import { ExerciseDialog } from './exercise_dialog';

const api = vi.hoisted(() => ({ to_exercise: vi.fn(), collections: vi.fn(), analysis: vi.fn() }));
vi.mock('./use_exercise_analysis', () => ({ CREATE_DEPTH: 12, useExerciseAnalysis: api.analysis }));
vi.mock('../endpoints/games', () => ({ games: { to_exercise: api.to_exercise } }));
vi.mock('../collections/use_collections', () => ({
  COLLECTIONS_KEY: ['collections'],
  useCollections: () => ({ data: api.collections() }),
  useFailureText: () => (error: Error) => error.message,
}));

// After 1.e4 e5 2.Qh5 Nc6 3.Bc4 Nf6, White to move (Qxf7 mates).
const FEN = 'r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4';
const collection = (id: string, category: Collection['category']) => ({ id, name: `C${id}`, category, role: 'editor', historyYear: null }) as Collection;

// The engine's line so far, as the analysis gives it.
function show(props: { game_id: string | null; node_id: string | null; line: string[]; cp?: number; mate?: number; depth?: number; done?: boolean }) {
  const { depth = 20, done = true } = props;
  api.analysis.mockReturnValue({ line: uci_line_to_san(FEN, props.line), depth, cp: props.cp ?? null, mate: props.mate ?? null, done, failed: null, engine: 'Stockfish' });
  const client = new QueryClient();
  render(
    <MantineProvider>
      <QueryClientProvider client={client}>
        <MemoryRouter>
          <ExerciseDialog fen={FEN} game_id={props.game_id} node_id={props.node_id} on_close={() => {}} />
        </MemoryRouter>
      </QueryClientProvider>
    </MantineProvider>,
  );
}

beforeAll(() => switch_language('en'));
beforeEach(() => {
  vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
  api.to_exercise.mockResolvedValue({ gameId: '90', targetId: '2', targetName: 'C2', already: false, createdCollection: false });
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  vi.unstubAllGlobals();
  localStorage.clear();
});

describe('turning a position into an exercise', { timeout: 15_000 }, () => {
  it("a game's node goes by its id into the remembered collection, with the solution cut where clicked", async () => {
    api.collections.mockReturnValue([collection('1', 'tactics'), collection('2', 'endgames'), collection('3', null)]);
    localStorage.setItem('qmExerciseCollection', '2');
    show({ game_id: '5', node_id: '44', line: ['c4f7', 'e8e7', 'f7e6'], cp: 250 });
    fireEvent.click(screen.getByRole('button', { name: '4.Bxf7+' }));
    fireEvent.click(screen.getByRole('button', { name: 'Create the exercise' }));
    await screen.findByText('Exercise created in “C2”.');
    expect(api.to_exercise).toHaveBeenCalledWith('5', '2', {
      nodeId: '44',
      moves: ['c4f7'],
      comment: 'Evaluation: +2.50 (Stockfish, depth 20)',
      annotator: 'Stockfish',
    });
    expect(localStorage.getItem('qmExerciseCollection')).toBe('2');
  });

  it('a position without a game goes by its FEN; without a category collection a new one is named first', async () => {
    api.collections.mockReturnValue([collection('3', null)]);
    show({ game_id: null, node_id: null, line: ['h5f7'], mate: 1 });
    const create = screen.getByRole('button', { name: 'Create the exercise' });
    expect(create).toHaveProperty('disabled', true);
    fireEvent.change(screen.getByRole('textbox', { name: 'Name' }), { target: { value: ' Mates ' } });
    await waitFor(() => expect(create).toHaveProperty('disabled', false));
    fireEvent.click(create);
    await waitFor(() =>
      expect(api.to_exercise).toHaveBeenCalledWith(null, 'new', {
        fen: FEN,
        moves: ['h5f7'],
        comment: 'Evaluation: #1 (Stockfish, depth 20)',
        annotator: 'Stockfish',
        newCollection: { name: 'Mates', category: 'tactics' },
      }),
    );
  });

  it('waits for depth 12 or the end of the search before creating; a mate in two cuts three plies', () => {
    api.collections.mockReturnValue([collection('1', 'tactics')]);
    show({ game_id: '5', node_id: '44', line: ['c4f7', 'e8e7', 'h5e5', 'c6e5'], mate: 2, depth: 11, done: false });
    expect(screen.getByRole('button', { name: 'Create the exercise' })).toHaveProperty('disabled', true);
    expect(screen.getAllByRole('button', { pressed: true })).toHaveLength(3);
  });
});
