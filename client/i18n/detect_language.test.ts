import { expect, it } from 'vitest';
import { detect_language, text_direction } from './detect_language';

it.each([
  ['ar', ['en-US'], 'ar'],
  [null, ['fr-FR', 'pt-BR', 'en'], 'pt'],
  ['xx', ['zh-CN'], 'zh'],
  [null, ['de', 'fr'], 'ca'],
  [null, [], 'ca'],
] as const)('stored %s, browser %j → %s', (stored, browser, expected) => {
  expect(detect_language(stored, browser)).toBe(expected);
});

it.each([
  ['ar', 'rtl'],
  ['ar-EG', 'rtl'],
  ['en', 'ltr'],
])('%s reads %s', (language, direction) => {
  expect(text_direction(language)).toBe(direction);
});
