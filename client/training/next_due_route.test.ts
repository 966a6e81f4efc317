import { expect, it } from 'vitest';
import { game_drill_route, next_due_route } from './next_due_route';
import type { NextDue } from './training_types';

it.each<[string, NextDue | null, string | null]>([
  ['no answer', null, null],
  ['nothing trainable', { gameId: null, databaseId: '3', category: 'tactics' }, null],
  ['a tactics exercise opens its collection', { gameId: '9', databaseId: '3', category: 'tactics' }, '/training/tactics/3'],
  ['endgames', { gameId: '9', databaseId: '4', category: 'endgames' }, '/training/endgames/4'],
  ['calculation', { gameId: '9', databaseId: '5', category: 'calculation' }, '/training/calculation/5'],
  ['strategy', { gameId: '9', databaseId: '6', category: 'strategy' }, '/training/strategy/6'],
  ['a repertoire game opens its line drill', { gameId: '9', databaseId: '3', category: 'repertoire' }, '/training/9'],
  ['an exercise without its collection opens the game', { gameId: '9', databaseId: null, category: 'tactics' }, '/training/9'],
])('%s', (_name, answer, route) => {
  expect(next_due_route(answer)).toBe(route);
});

it.each([
  ['repertoire', '/training/9'],
  ['models', '/training/9'],
  ['endgames', '/training/endgames/3'],
  ['strategy', '/training/strategy/3'],
] as const)('a %s game opens %s', (category, route) => {
  expect(game_drill_route(category, '3', '9')).toBe(route);
});
