import { useState, type RefObject } from 'react';
import { clamp_height, read_moves_height, write_moves_height } from './moves_height';

// The panel's room is what its container gives it, and never more than the window.
export function useMovesHeight(panel: RefObject<HTMLElement | null>): [number, (height: number) => void] {
  const [height, setHeight] = useState(() => read_moves_height(window.localStorage));
  function set(wanted: number) {
    const room = Math.min(panel.current?.parentElement?.clientHeight ?? 0, window.innerHeight);
    const next = clamp_height(wanted, room);
    write_moves_height(window.localStorage, next);
    setHeight(next);
  }
  return [height, set];
}
