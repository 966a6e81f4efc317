// @vitest-environment jsdom
import { MantineProvider } from '@mantine/core';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import en from '../i18n/catalogue/en.json';
import { switch_language } from '../i18n/i18n';
import { ExerciseConfig } from './exercise_config';
import { ORDER_KEY } from './exercise_select';

function show(available: number, goal_left: number | null) {
  const on_start = vi.fn();
  render(
    <MantineProvider>
      <ExerciseConfig category="tactics" available={available} pending={available} goal_left={goal_left} on_start={on_start} />
    </MantineProvider>,
  );
  return on_start;
}

const start = () => fireEvent.click(screen.getByRole('button', { name: en.endgames.start }));

beforeAll(() => switch_language('en'));
beforeEach(() => {
  localStorage.clear();
  vi.stubGlobal('matchMedia', () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('the session configuration', () => {
  it('offers no quick choice above what can be trained, and a number up to it', () => {
    const on_start = show(3, null);
    expect(screen.queryByRole('checkbox', { name: '5' })).toBeNull();
    const field = screen.getByRole('textbox', { name: en.endgames.howMany });
    fireEvent.change(field, { target: { value: '2' } });
    start();
    expect(on_start).toHaveBeenLastCalledWith(2, 'ordered');
    fireEvent.change(field, { target: { value: '9' } });
    start();
    expect(on_start).toHaveBeenLastCalledWith(3, 'ordered');
  });

  it('follows the goal until a number is picked, and keeps the order chosen', () => {
    const on_start = show(40, 7);
    screen.getByText(en.endgames.goalLeft.replace('{{count}}', '7'));
    start();
    expect(on_start).toHaveBeenLastCalledWith(7, 'ordered');
    fireEvent.click(screen.getByRole('checkbox', { name: '20' }));
    fireEvent.click(screen.getByRole('radio', { name: en.endgames.random }));
    expect(localStorage.getItem(ORDER_KEY)).toBe('random');
    start();
    expect(on_start).toHaveBeenLastCalledWith(20, 'random');
  });
});
