import { describe, expect, it } from 'vitest';
import type { Standing, TournamentTable } from '../endpoints/tournament';
import { has_event, points_text, shown_players, subtitle } from './tournament_format';

const player = (name: string): Standing => ({ name, elo: null, points: 0, games: 0, wins: 0, draws: 0, losses: 0, sb: 0, perf: null });
const players = (count: number) => Array.from({ length: count }, (_, i) => player(`P${i}`));

const table = (patch: Partial<TournamentTable>): TournamentTable => ({
  event: 'Open',
  site: null,
  from: null,
  to: null,
  year: null,
  rounds: 0,
  games: 0,
  avgElo: null,
  kind: 'swiss',
  players: [],
  cells: [],
  truncated: false,
  ...patch,
});

const texts = {
  rounds: (n: number) => `${n} rounds`,
  players: (n: number) => `${n} players`,
  games: (n: number) => `${n} games`,
  avg_elo: (elo: number) => `Average Elo ${elo}`,
  date: (pgn: string) => pgn.split('.').reverse().join('/'),
};

describe('tournament formatting', () => {
  it.each([
    [0, '0'],
    [0.5, '½'],
    [4, '4'],
    [4.5, '4½'],
    [10.5, '10½'],
  ])('points %s read %s', (points, text) => {
    expect(points_text(points)).toBe(text);
  });

  it.each([
    ['every part', table({ site: 'Wijk aan Zee', from: '2024.01.13', to: '2024.01.28', rounds: 13, players: players(2), games: 91, avgElo: 2743 }), 'Wijk aan Zee · 13/01/2024 – 28/01/2024 · 13 rounds · 2 players · 91 games · Average Elo 2743'],
    ['an unknown site and one day', table({ site: '?', from: '2024.05.01', to: '2024.05.01', games: 3 }), '01/05/2024 · 3 games'],
    ['only the year', table({ year: 1972 }), '1972'],
    ['nothing known', table({}), ''],
  ])('the subtitle with %s', (_case, answer, text) => {
    expect(subtitle(answer, texts)).toBe(text);
  });

  it.each([
    ['a long Swiss table is cut', 'swiss', 80, false, 60],
    ['a long Swiss table in full when asked', 'swiss', 80, true, 80],
    ['a short Swiss table is whole', 'swiss', 12, false, 12],
    ['a round robin is always whole', 'roundRobin', 70, false, 70],
  ])('%s', (_case, kind, count, show_all, shown) => {
    expect(shown_players(table({ kind, players: players(count) }), show_all)).toBe(shown);
  });

  it.each([
    ['Tata Steel', true],
    ['?', false],
    ['??', false],
    ['-', false],
    ['—', false],
    [' ', false],
    [null, false],
  ])('event %j names a tournament: %s', (event, named) => {
    expect(has_event(event)).toBe(named);
  });
});
