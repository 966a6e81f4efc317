import { expect, test } from 'vitest';
import { frame_batch } from './frame_batch';

test('many changes before a frame draw once, and a change after it draws again', () => {
  const frames: (() => void)[] = [];
  let draws = 0;
  const changed = frame_batch(
    () => (draws += 1),
    (run) => frames.push(run),
  );
  changed();
  changed();
  changed();
  expect(frames).toHaveLength(1);
  frames.shift()!();
  expect(draws).toBe(1);
  changed();
  frames.shift()!();
  expect(draws).toBe(2);
});
