// Where a square sits on the drawn board, in percent of its side, for overlays drawn over chessground.
export function square_offset(square: string, orientation: 'white' | 'black'): { left: number; top: number } {
  const file = square.charCodeAt(0) - 97;
  const rank = Number(square[1]) - 1;
  const col = orientation === 'white' ? file : 7 - file;
  const row = orientation === 'white' ? 7 - rank : rank;
  return { left: col * 12.5, top: row * 12.5 };
}

export const is_square = (text: string) => /^[a-h][1-8]$/.test(text);
