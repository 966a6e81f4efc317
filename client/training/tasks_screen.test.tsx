// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { ContextMenuHost } from '../app/frame/context_menu_host';
import { switch_language } from '../i18n/i18n';
import { make_task } from './task_testing';
import TasksScreen from './tasks_screen';

const api = vi.hoisted(() => ({ list: vi.fn(), bulk: vi.fn() }));
vi.mock('../endpoints/repertoire_tasks', async (original) => ({
  ...(await original<object>()),
  repertoire_tasks: { list: api.list, bulk: api.bulk },
}));

function show() {
  render(
    <MantineProvider>
      <QueryClientProvider client={new QueryClient({ defaultOptions: { queries: { retry: false } } })}>
        <MemoryRouter>
          <ContextMenuHost>
            <TasksScreen />
          </ContextMenuHost>
        </MemoryRouter>
      </QueryClientProvider>
    </MantineProvider>,
  );
}

const tasks = (count: number, status: 'open' | 'done' = 'open') => Array.from({ length: count }, (_, i) => make_task({ id: String(i + 1), status }));
const table = () => screen.getByRole('table', { name: 'Repertoire tasks' });
const last_view = () => api.list.mock.calls.at(-1)![0];

beforeAll(() => switch_language('en'));
beforeEach(() => {
  vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  vi.unstubAllGlobals();
  sessionStorage.clear();
  localStorage.clear();
});

describe('repertoire tasks screen', { timeout: 15_000 }, () => {
  // 500 rows take jsdom seconds to draw: the timeout is a ceiling, not a wait.
  it('keeps the closed list from the session and notes the cap at 500 rows', { timeout: 60_000 }, async () => {
    sessionStorage.setItem('qmRepertoireTasksView', JSON.stringify({ status: 'dismissed', sort: 'eco', dir: 'asc' }));
    api.list.mockResolvedValue(tasks(500, 'done'));
    show();
    await screen.findByText('Showing the first 500. More will appear as you mark or dismiss them.', undefined, { timeout: 50_000 });
    expect(last_view()).toEqual({ status: 'closed', sort: 'eco', dir: 'asc' });
  });

  it('keeps the selection when the bulk change fails, and drops it with the status filter', async () => {
    api.list.mockResolvedValue(tasks(3));
    api.bulk.mockRejectedValue(new Error('down'));
    show();
    const boxes = await within(await screen.findByRole('table')).findAllByRole('checkbox', { name: 'Select task' });
    fireEvent.click(boxes[1]!);
    expect((within(table()).getByRole('checkbox', { name: 'Select all tasks' }) as HTMLInputElement).indeterminate).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Dismiss selected' }));
    await screen.findByText('The tasks could not be updated.');
    expect(api.bulk).toHaveBeenCalledWith(['2'], 'dismissed');
    expect((boxes[1] as HTMLInputElement).checked).toBe(true);

    api.bulk.mockResolvedValue({});
    fireEvent.click(within(table()).getByRole('checkbox', { name: 'Select all tasks' }));
    fireEvent.click(screen.getByRole('button', { name: 'Mark selected as done' }));
    await waitFor(() => expect(api.bulk).toHaveBeenLastCalledWith(['1', '2', '3'], 'done'));
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Mark selected as done' })).toBeNull());
    fireEvent.click(boxes[0]!);

    fireEvent.click(screen.getByText('Done'));
    await waitFor(() => expect(last_view().status).toBe('closed'));
    expect(screen.queryByRole('button', { name: 'Reopen selected' })).toBeNull();
  });

  it('sorts a new column in its own direction, flips the current one and remembers the view and the widths', async () => {
    localStorage.setItem('qmRepertoireTasksCols', JSON.stringify({ white: 222 }));
    api.list.mockResolvedValue(tasks(2));
    show();
    await screen.findByRole('table');
    expect(within(table()).getByRole('button', { name: 'White' }).closest('th')!.style.width).toBe('222px');
    fireEvent.click(within(table()).getByRole('button', { name: 'White' }));
    await waitFor(() => expect(last_view()).toEqual({ status: 'open', sort: 'white', dir: 'asc' }));
    fireEvent.click(within(table()).getByRole('button', { name: 'White' }));
    await waitFor(() => expect(last_view()).toEqual({ status: 'open', sort: 'white', dir: 'desc' }));
    fireEvent.click(within(table()).getByRole('button', { name: 'White Elo' }));
    await waitFor(() => expect(last_view()).toEqual({ status: 'open', sort: 'whiteElo', dir: 'desc' }));
    expect(JSON.parse(sessionStorage.getItem('qmRepertoireTasksView')!)).toEqual({ status: 'open', sort: 'whiteElo', dir: 'desc' });
  });

  it('offers the search on an empty open list', async () => {
    api.list.mockResolvedValue([]);
    show();
    await screen.findByText('No pending tasks');
    expect(screen.getAllByRole('button', { name: 'Search a collection' })).toHaveLength(2);
  });
});
