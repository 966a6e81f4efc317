import { expect, test } from 'vitest';
import { contempt_choice, with_contempt, type ContemptChoice } from './contempt';
import type { OptionValue } from './engine_types';

test.each<[Record<string, OptionValue>, ContemptChoice]>([
  [{}, 'off'],
  [{ Contempt: 0, ContemptMode: 'white_side_analysis' }, 'off'],
  [{ Contempt: 150, ContemptMode: 'white_side_analysis' }, 'white'],
  [{ Contempt: '-90', ContemptMode: 'black_side_analysis' }, 'black'],
  [{ Contempt: 150, ContemptMode: 'play' }, 'off'],
])('%j reads as %s', (values, choice) => expect(contempt_choice(values)).toBe(choice));

test.each<[Record<string, OptionValue>, ContemptChoice, Record<string, OptionValue>]>([
  [{ Contempt: 150, ContemptMode: 'white_side_analysis', MultiPV: 2 }, 'off', { Contempt: 150, ContemptMode: 'disable', MultiPV: 2 }],
  [{}, 'white', { Contempt: 200, ContemptMode: 'white_side_analysis' }],
  [{ Contempt: 80, ContemptMode: 'disable' }, 'black', { Contempt: 80, ContemptMode: 'black_side_analysis' }],
])('%j choosing %s', (values, choice, result) => expect(with_contempt(values, choice)).toEqual(result));
