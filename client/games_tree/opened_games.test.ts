import { describe, expect, test } from 'vitest';
import { close_game, MAX_OPENED_GAMES, open_game } from './opened_games';

describe('games opened beside the tree', () => {
  test('each game once, in opening order, the oldest dropped past the limit', () => {
    let opened: string[] = [];
    for (const id of ['1', '2', '1', '3']) opened = open_game(opened, id);
    expect(opened).toEqual(['1', '2', '3']);
    for (let id = 4; id <= MAX_OPENED_GAMES + 1; id++) opened = open_game(opened, String(id));
    expect(opened).toEqual(['2', '3', '4', '5', '6', '7']);
    expect(close_game(opened, '4')).toEqual(['2', '3', '5', '6', '7']);
  });
});
