import type { BoardTheme, PieceSet, Preferences } from '../preferences/preferences';

export interface SquareColors {
  light: string;
  dark: string;
}

export const SQUARE_COLORS: Record<BoardTheme, SquareColors> = {
  classic: { light: '#f0d9b5', dark: '#b58863' },
  wood: { light: '#e8c38f', dark: '#9a6131' },
  green: { light: '#eeeed2', dark: '#769656' },
  blue: { light: '#dee3e6', dark: '#8ca2ad' },
  gray: { light: '#dcdcdc', dark: '#8e8e8e' },
};

// The standard set is the one chessground was drawn with.
const PIECE_FOLDERS: Record<PieceSet, string> = { standard: 'cburnett', merida: 'merida', alpha: 'alpha' };

export type PieceColor = 'w' | 'b';
export type PieceRole = 'k' | 'q' | 'r' | 'b' | 'n' | 'p';
export const PIECE_ROLES: readonly PieceRole[] = ['k', 'q', 'r', 'b', 'n', 'p'];

export const piece_url = (set: PieceSet, color: PieceColor, role: PieceRole) => `/pieces/${PIECE_FOLDERS[set]}/${color}${role}.svg`;

export interface BoardLook {
  // On the element that holds chessground's wrapper; the board's CSS reads `style`.
  class_name: string;
  style: Record<string, string>;
  squares: SquareColors;
  piece_url: (color: PieceColor, role: PieceRole) => string;
}

export function board_look({ boardTheme, pieceSet }: Pick<Preferences, 'boardTheme' | 'pieceSet'>): BoardLook {
  const squares = SQUARE_COLORS[boardTheme];
  const style: Record<string, string> = { '--board-light': squares.light, '--board-dark': squares.dark };
  for (const color of ['w', 'b'] as const) for (const role of PIECE_ROLES) style[`--piece-${color}${role}`] = `url("${piece_url(pieceSet, color, role)}")`;
  return { class_name: 'board-look', style, squares, piece_url: (color, role) => piece_url(pieceSet, color, role) };
}
