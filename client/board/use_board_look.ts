import { useMemo } from 'react';
import { usePreferences } from '../preferences/preferences_context';
import { board_look, type BoardLook } from './board_look';
// chessground's own layout and square highlights, with the chosen look over them.
import 'chessground/assets/chessground.base.css';
import 'chessground/assets/chessground.brown.css';
import './board_look.css';

// The look every board takes from the preferences; it changes as they do.
export function useBoardLook(): BoardLook {
  const [{ boardTheme, pieceSet }] = usePreferences();
  return useMemo(() => board_look({ boardTheme, pieceSet }), [boardTheme, pieceSet]);
}
