// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { switch_language } from '../i18n/i18n';
import { TaskBanner } from './task_banner';
import { make_task } from './task_testing';
import type { TaskStatus } from './task_types';

const api = vi.hoisted(() => ({ set_status: vi.fn(), get: vi.fn() }));
vi.mock('../endpoints/repertoire_tasks', async (original) => ({ ...(await original<object>()), repertoire_tasks: { set_status: api.set_status, get: api.get } }));

function Where() {
  return <span data-testid="where">{useLocation().pathname}</span>;
}

function show(status: TaskStatus = 'open') {
  render(
    <MantineProvider>
      <QueryClientProvider client={new QueryClient()}>
        <MemoryRouter initialEntries={['/games/40']}>
          <TaskBanner task={make_task({ status, payload: { moveNumber: 2, isWhiteMove: false, moveSan: 'g6', expectedSan: ['e6', 'd5', 'c5', 'Nf6', 'b6'] } })} />
          <Where />
        </MemoryRouter>
      </QueryClientProvider>
    </MantineProvider>,
  );
}

const where = () => screen.getByTestId('where').textContent;

beforeAll(() => switch_language('en'));
beforeEach(() => vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} })));
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  vi.unstubAllGlobals();
});

describe('task banner', { timeout: 15_000 }, () => {
  it('names the task and goes back to the list once it is done', async () => {
    api.set_status.mockResolvedValue({});
    show();
    screen.getByText('You left your repertoire');
    screen.getByText('♔ W · Move 2…g6 · instead of e6, d5, c5, Nf6…');
    fireEvent.click(screen.getByRole('button', { name: 'Done' }));
    await waitFor(() => expect(where()).toBe('/repertoire'));
    expect(api.set_status).toHaveBeenCalledWith('7', 'done');
  });

  it('counts a change another device already made, and says so when the task is still as it was', async () => {
    api.set_status.mockRejectedValue(new Error('down'));
    api.get.mockResolvedValueOnce(make_task({ status: 'dismissed' }));
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Dismiss' }));
    await waitFor(() => expect(where()).toBe('/repertoire'));
    cleanup();

    api.get.mockResolvedValueOnce(make_task({ status: 'open' }));
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Done' }));
    await screen.findByText("Couldn't update the task. Please try again.");
    expect(where()).toBe('/games/40');
  });

  it('reopens a closed task and stays', async () => {
    let answer = (_: unknown) => {};
    api.set_status.mockReturnValue(new Promise((resolve) => (answer = resolve)));
    show('done');
    const reopen = screen.getByRole('button', { name: 'Reopen' });
    fireEvent.click(reopen);
    await waitFor(() => expect(reopen.hasAttribute('data-loading')).toBe(true));
    answer({});
    // Settled: the change is made and the page has not moved.
    await waitFor(() => expect(reopen.hasAttribute('data-loading')).toBe(false));
    expect(api.set_status).toHaveBeenCalledWith('7', 'open');
    expect(where()).toBe('/games/40');
  });
});
