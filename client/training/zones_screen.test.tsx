// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { a_collection } from '../collections/testing_fixtures';
import type { Collection } from '../endpoints/collections';
import { switch_language } from '../i18n/i18n';
import ZonesScreen from './zones_screen';

const api = vi.hoisted(() => ({ list: vi.fn(), update: vi.fn(), set_active: vi.fn() }));
vi.mock('../endpoints/collections', () => ({ collections: { list: api.list, update: api.update } }));
vi.mock('../endpoints/training', () => ({ training: { set_active_everywhere: api.set_active } }));

function Where() {
  return <span data-testid="where">{useLocation().pathname}</span>;
}

// The list loads once; a later refetch never answers, so only the screen's own undo can restore a card.
function show(path: string, list: Collection[]) {
  api.list.mockResolvedValueOnce(list).mockReturnValue(new Promise(() => {}));
  render(
    <MantineProvider>
      <QueryClientProvider client={new QueryClient({ defaultOptions: { queries: { retry: false } } })}>
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route path="/training/zones/:kind?" element={<ZonesScreen />} />
          </Routes>
          <Where />
        </MemoryRouter>
      </QueryClientProvider>
    </MantineProvider>,
  );
}

const area = (name: string) => screen.getByRole('region', { name });
const card_names = (name: string) => [...area(name).querySelectorAll('.zone-card')].map((card) => card.getAttribute('aria-label'));

beforeAll(() => switch_language('en'));
beforeEach(() => vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} })));
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  vi.unstubAllGlobals();
  localStorage.clear();
});

describe('training zones screen', { timeout: 15_000 }, () => {
  const white = [
    a_collection({ id: '1', name: 'Plain', isRepertoireWhite: true, isActive: true, isTrainingEnabled: false }),
    a_collection({ id: '2', name: 'Trained', isRepertoireWhite: true, isActive: true, isTrainingEnabled: true }),
    a_collection({ id: '3', name: 'Shelved', isRepertoireWhite: true, isActive: false }),
    a_collection({ id: '4', name: 'Puzzles', category: 'tactics', isRepertoireWhite: true }),
  ];

  it('an unknown kind opens the one shown last, and the visit is remembered', async () => {
    localStorage.setItem('qmTrainingZone', 'tactics');
    show('/training/zones/bogus', white);
    await waitFor(() => expect(screen.getByTestId('where').textContent).toBe('/training/zones/tactics'));
    expect(await screen.findByText('Puzzles')).toBeTruthy();
    expect(localStorage.getItem('qmTrainingZone')).toBe('tactics');
  });

  it('lists training-enabled cards first, moves a card at once and undoes the move the server refuses', async () => {
    let refuse = (_error: Error) => {};
    api.set_active.mockReturnValue(new Promise((_resolve, reject) => (refuse = reject)));
    show('/training/zones/white', white);
    await screen.findByText('Trained');
    expect(card_names('Active zone')).toEqual(['Trained', 'Plain']);
    expect(card_names('Library')).toEqual(['Shelved']);

    fireEvent.click(screen.getByRole('button', { name: 'Menu of Plain' }));
    fireEvent.click(await screen.findByRole('menuitem', { name: 'Move to Library' }));
    await waitFor(() => expect(card_names('Library')).toEqual(['Plain', 'Shelved']));
    expect(api.set_active).toHaveBeenCalledWith('1', false);
    refuse(new Error('refused'));
    await waitFor(() => expect(card_names('Active zone')).toEqual(['Trained', 'Plain']));
    expect(card_names('Library')).toEqual(['Shelved']);
  });

  it('a repertoire with linked model games counts both and links the model collection; exercises count exercises', async () => {
    show('/training/zones/white', [
      a_collection({ id: '5', name: 'Najdorf', isRepertoireWhite: true, gameCount: 3, modelDatabaseId: '6', modelName: 'Najdorf models', modelShortName: null, modelGameCount: 2 }),
    ]);
    expect(await screen.findByText('3 analyses and 2 model games')).toBeTruthy();
    expect(screen.getByRole('link', { name: 'Linked model games: Najdorf models (2)' }).getAttribute('href')).toBe('/collections/6');
    cleanup();
    show('/training/zones/tactics', [a_collection({ id: '7', name: 'Forks', category: 'tactics', gameCount: 1 })]);
    expect(await screen.findByText('1 exercise')).toBeTruthy();
  });
});
