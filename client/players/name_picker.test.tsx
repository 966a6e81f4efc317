// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { switch_language } from '../i18n/i18n';
import { PlayerNamePicker } from './name_picker';

const calls = vi.hoisted(() => ({ asked: [] as [string, number][] }));
vi.mock('./prep_calls', () => ({
  prep_calls: {
    players: async (q: string, limit: number) => {
      calls.asked.push([q, limit]);
      const all = [
        { name: 'Carlsen, Magnus', count: 900 },
        { name: 'José Martínez', count: 40 },
        { name: 'Jose Martinez', count: 12 },
      ];
      return { players: q === '' ? all : [{ name: 'Josef Novak', count: 500 }] };
    },
  },
}));

let chosen: string[] = [];
function Picker({ initial = [] }: { initial?: string[] }) {
  const [names, setNames] = useState(initial);
  chosen = names;
  return <PlayerNamePicker names={names} on_change={setNames} />;
}

function draw(initial?: string[]) {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <MantineProvider env="test">
        <Picker initial={initial} />
      </MantineProvider>
    </QueryClientProvider>,
  );
  return screen.getByRole('textbox');
}

beforeAll(() => switch_language('en'));
beforeEach(() => {
  calls.asked = [];
  chosen = [];
  vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('the player name picker', { timeout: 15_000 }, () => {
  it('finds accented names from plain text, asks the server from three letters, and chooses all at once', async () => {
    const field = draw();
    fireEvent.focus(field);
    await screen.findByRole('option', { name: /Carlsen, Magnus/ });
    expect(calls.asked).toEqual([['', 20000]]);
    fireEvent.change(field, { target: { value: 'jose' } });
    await screen.findByRole('option', { name: /Josef Novak/ });
    expect(calls.asked).toContainEqual(['jose', 100]);
    expect(screen.queryByRole('option', { name: /Carlsen/ })).toBeNull();
    fireEvent.click(screen.getByRole('option', { name: 'Select all (3)' }));
    expect(chosen).toEqual(['Josef Novak', 'José Martínez', 'Jose Martinez']);
    expect(screen.getByRole('button', { name: 'Merge' })).toBeTruthy();
  });

  it('removes the last name with Backspace in an empty field', async () => {
    const field = draw(['A', 'B']);
    fireEvent.keyDown(field, { key: 'Backspace' });
    await waitFor(() => expect(chosen).toEqual(['A']));
    expect(screen.queryByRole('button', { name: 'Merge' })).toBeNull();
  });
});
