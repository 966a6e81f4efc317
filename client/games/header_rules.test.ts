import { describe, expect, it } from 'vitest';
import { elo_valid, header_patch, normalise_date, type HeaderForm } from './header_rules';

describe('date entry', () => {
  it.each([
    ['5/3/2021', '2021.03.05'],
    ['2021', '2021.??.??'],
    ['2021.3', '2021.03.??'],
    ['2021-03-05', '2021.03.05'],
    ['05 03 2021', '2021.03.05'],
    ['2021.??.??', '2021.??.??'],
    ['2021.??.5', undefined],
    ['2021.13', undefined],
    ['2021.12.32', undefined],
    ['2021.0', undefined],
    ['21.3.5', undefined],
    ['1.2.3.2021', undefined],
    ['march 2021', undefined],
    ['', null],
    ['   ', null],
  ])('%j → %s', (typed, stored) => {
    expect(normalise_date(typed)).toBe(stored);
  });
});

describe('header sent to the server', () => {
  const empty: HeaderForm = {
    white: '',
    black: ' ',
    whiteElo: '',
    blackElo: '',
    result: '',
    gameDate: '',
    event: '',
    site: '',
    round: '',
    eco: '',
    opening: '',
    variation: '',
    annotator: '',
    timeControl: '',
    gameType: '',
  };

  it('every empty field is null and the speed classical', () => {
    expect(header_patch(empty)).toEqual({
      white: null,
      black: null,
      whiteElo: null,
      blackElo: null,
      result: null,
      gameDate: null,
      event: null,
      site: null,
      round: null,
      eco: null,
      opening: null,
      variation: null,
      annotator: null,
      timeControl: null,
      gameType: 'classical',
    });
  });

  it('trims, reads numbers, normalises the date and the ECO', () => {
    expect(header_patch({ ...empty, white: ' Carlsen ', whiteElo: '2830', gameDate: '5/3/2021', eco: 'c650', gameType: 'blitz' })).toMatchObject({
      white: 'Carlsen',
      whiteElo: 2830,
      gameDate: '2021.03.05',
      eco: 'C65',
      gameType: 'blitz',
    });
  });

  it.each([
    ['', true],
    ['0', true],
    ['4000', true],
    ['4001', false],
    ['-1', false],
    ['2700.5', false],
  ])('Elo %j valid: %s', (typed, valid) => {
    expect(elo_valid(typed)).toBe(valid);
  });
});
