// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { switch_language } from '../i18n/i18n';
import type { Preferences } from '../preferences/preferences';
import { RepertoireSettingsPanel } from './repertoire_panel';

// The preferences as the real store keeps them: every change goes through the same cleaning.
const store = vi.hoisted(() => ({ saved: [] as unknown[] }));
vi.mock('../preferences/preferences_context', async () => {
  const { useState } = await import('react');
  const { validate_preferences } = await import('../preferences/validate_preferences');
  const { default_preferences: defaults } = await import('../preferences/preferences');
  return {
    usePreferences: () => {
      const [prefs, set] = useState<Preferences>(() => ({ ...defaults({ has_token: true, interface_language: 'en' }), repTaskGameTypes: ['blitz'] }));
      const change = (patch: Partial<Preferences>) =>
        set((now) => {
          const next = validate_preferences(now, { ...now, ...patch });
          store.saved.push(next);
          return next;
        });
      return [prefs, change];
    },
  };
});

const last_saved = () => store.saved.at(-1) as Preferences;

beforeAll(() => switch_language('en'));
beforeEach(() => {
  store.saved = [];
  vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('repertoire and tasks settings', { timeout: 15_000 }, () => {
  it('waits for a minimum Elo before the colour switch counts, clamps numbers, keeps the last time control', async () => {
    render(
      <MantineProvider>
        <RepertoireSettingsPanel />
      </MantineProvider>,
    );
    const colour = screen.getByLabelText(/^The player reaching the minimum must play the repertoire's colour/);
    expect((colour as HTMLInputElement).disabled).toBe(true);
    screen.getByText('Set a minimum Elo above 0 for this option to do anything.');

    fireEvent.change(screen.getByLabelText('Minimum Elo for review tasks'), { target: { value: '5000' } });
    await waitFor(() => expect(last_saved().repTaskMinElo).toBe(4000));
    expect((colour as HTMLInputElement).disabled).toBe(false);

    fireEvent.change(screen.getByLabelText('Look for deviations up to move'), { target: { value: '75' } });
    await waitFor(() => expect(last_saved().repTaskDeviationMaxMove).toBe(60));

    // Blitz is the only time control left for review tasks: it stays on.
    const [blitz] = screen.getAllByRole('checkbox', { name: 'Blitz' });
    fireEvent.click(blitz!);
    expect(last_saved().repTaskGameTypes).toEqual(['blitz']);
    fireEvent.click(screen.getAllByRole('checkbox', { name: 'Rapid' })[0]!);
    expect(last_saved().repTaskGameTypes).toEqual(['rapid', 'blitz']);
  });
});
