import { describe, expect, it } from 'vitest';
import { solution_key } from './exercise_keys';

// A target that is, or is not, inside a text field.
const target = (in_field: boolean) => ({ closest: () => (in_field ? {} : null) }) as unknown as EventTarget;
const press = (key: string, fields: { in_field?: boolean; ctrlKey?: boolean } = {}) =>
  solution_key({ key, altKey: false, ctrlKey: fields.ctrlKey ?? false, metaKey: false, target: target(fields.in_field ?? false) });

describe('solution view keys', () => {
  it.each([
    ['ArrowLeft', 'previous'],
    ['ArrowRight', 'next'],
    ['Home', 'start'],
    ['End', 'end'],
    ['Enter', 'enter'],
    ['a', null],
  ])('reads %s as %s', (key, expected) => {
    expect(press(key)).toBe(expected);
  });

  it('leaves keys typed into text fields and shortcuts with modifiers alone', () => {
    expect(press('ArrowLeft', { in_field: true })).toBeNull();
    expect(press('Enter', { in_field: true })).toBeNull();
    expect(press('ArrowRight', { ctrlKey: true })).toBeNull();
  });
});
