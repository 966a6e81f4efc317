import type { OptionValue } from './engine_types';

export type ContemptChoice = 'off' | 'white' | 'black';

const DEFAULT_CONTEMPT = 200;
const MODES: Record<Exclude<ContemptChoice, 'off'>, string> = { white: 'white_side_analysis', black: 'black_side_analysis' };

export function contempt_choice(values: Record<string, OptionValue>): ContemptChoice {
  const contempt = Number(values.Contempt ?? 0);
  if (!contempt) return 'off';
  if (values.ContemptMode === MODES.white) return 'white';
  if (values.ContemptMode === MODES.black) return 'black';
  return 'off';
}

export function with_contempt(values: Record<string, OptionValue>, choice: ContemptChoice): Record<string, OptionValue> {
  if (choice === 'off') return { ...values, ContemptMode: 'disable' };
  const contempt = Number(values.Contempt ?? 0);
  return { ...values, Contempt: contempt ? contempt : DEFAULT_CONTEMPT, ContemptMode: MODES[choice] };
}
