// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { a_collection } from '../collections/testing_fixtures';
import type { ScanAnswer } from '../endpoints/repertoire_tasks';
import { switch_language } from '../i18n/i18n';
import { ScanDialog } from './scan_dialog';

const api = vi.hoisted(() => ({ list: vi.fn(), scan: vi.fn() }));
vi.mock('../endpoints/collections', () => ({ collections: { list: api.list } }));
vi.mock('../endpoints/repertoire_tasks', async (original) => ({ ...(await original<object>()), repertoire_tasks: { scan: api.scan } }));

const ANSWER: ScanAnswer = {
  scanned: 20000,
  total: 26000,
  repertoires: 1,
  depth: 10,
  matches: 12,
  created: 0,
  deviationsOn: false,
  deviationsNoNames: false,
  deviations: 0,
  deviationsCreated: 0,
  deviationsBumped: 0,
  truncated: true,
  continueTo: '2024-03-01',
};

beforeAll(() => switch_language('en'));
beforeEach(() => {
  vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  vi.unstubAllGlobals();
});

describe('scan dialog', { timeout: 15_000 }, () => {
  it('carries on from where a cut-short scan stopped, with the same start date', async () => {
    api.list.mockResolvedValue([a_collection({ id: '8', name: 'Online games' }), a_collection({ id: '9', name: '1990', historyYear: 1990 })]);
    api.scan.mockResolvedValueOnce(ANSWER).mockResolvedValueOnce({ ...ANSWER, truncated: false, continueTo: null, scanned: 6000 });
    render(
      <MantineProvider>
        <QueryClientProvider client={new QueryClient()}>
          <ScanDialog on_close={() => {}} />
        </QueryClientProvider>
      </MantineProvider>,
    );
    fireEvent.click(screen.getByRole('textbox', { name: 'Choose the collection to search' }));
    fireEvent.click(await screen.findByRole('option', { name: 'Online games', hidden: true }));
    expect(screen.queryByRole('option', { name: '1990', hidden: true })).toBeNull();
    fireEvent.change(screen.getByLabelText('From'), { target: { value: '2020-01-01' } });
    fireEvent.click(screen.getByRole('button', { name: 'Search' }));
    await screen.findByText('Checked the 20,000 most recent games out of 26,000. To carry on, search up to 2024-03-01.');
    expect(api.scan).toHaveBeenLastCalledWith({ collectionId: '8', dateFrom: '2020-01-01' });

    fireEvent.click(screen.getByRole('button', { name: 'Continue' }));
    await waitFor(() => expect(api.scan).toHaveBeenLastCalledWith({ collectionId: '8', dateFrom: '2020-01-01', dateTo: '2024-03-01' }));
    expect((screen.getByLabelText('To') as HTMLInputElement).value).toBe('2024-03-01');
    await screen.findByText('6,000');
    expect(screen.queryByRole('button', { name: 'Continue' })).toBeNull();
  });
});
