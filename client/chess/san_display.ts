import type { Notation } from '../game/game_types';

const FIGURINES: Record<string, string> = { K: '♔', Q: '♕', R: '♖', B: '♗', N: '♘' };

export function san_display(san: string, notation: Notation): string {
  if (notation === 'san') return san;
  return san.replace(/^[KQRBN]/, (letter) => FIGURINES[letter] ?? letter).replace(/=([QRBN])/, (_, letter: string) => '=' + (FIGURINES[letter] ?? letter));
}
