import { describe, expect, it } from 'vitest';
import { test_link } from './exercise_test_link';

describe('test links', () => {
  it.each([
    [null, '/training/tactics/7?test=1'],
    ['next', '/training/tactics/7?test=1&from=next'],
    ['42', '/training/tactics/7?test=1&from=42'],
  ])('from %s leads to %s', (from, link) => {
    expect(test_link('tactics', '7', from)).toBe(link);
  });
});
