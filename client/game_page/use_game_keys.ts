import { useEffect, useRef } from 'react';

export interface GameKeyActions {
  previous: () => void;
  next: () => void;
  start_of_variation: () => void;
  end_of_line: () => void;
  leave: () => void;
  flip: () => void;
  edit_comment: () => void;
  nag_key: (key: '!' | '?') => void;
  equal: () => void;
  threat?: () => void;
  // Whether a left or right arrow is held down (the keyboard repeating it).
  hold?: (held: boolean) => void;
}

const in_text_field = (target: EventTarget | null) =>
  target instanceof HTMLElement && (target.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName));

// An open menu or dialog has the focus and its own keys: Escape there closes it, not the game.
const in_popup = (target: EventTarget | null) => target instanceof Element && target.closest('[role="menu"], [role="dialog"]') !== null;

// The game page's keys. `blocked` holds while a dialog, menu or picker is open.
export function useGameKeys(actions: GameKeyActions, blocked: boolean) {
  const latest = useRef(actions);
  latest.current = actions;
  useEffect(() => {
    if (blocked) return;
    function key(event: KeyboardEvent) {
      if (in_text_field(event.target) || in_popup(event.target) || event.altKey) return;
      const a = latest.current;
      const ctrl = event.ctrlKey || event.metaKey;
      if (ctrl) {
        const k = event.key.toLowerCase();
        if (k === 'f') a.flip();
        else if (k === 'a') a.edit_comment();
        else return;
      } else if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
        a.hold?.(event.repeat);
        if (event.key === 'ArrowLeft') a.previous();
        else a.next();
      }
      else if (event.key === 'ArrowUp') a.start_of_variation();
      else if (event.key === 'ArrowDown') a.end_of_line();
      else if (event.key === 'Escape') a.leave();
      else if (event.key === '!' || event.key === '?') a.nag_key(event.key);
      else if (event.key === '=') a.equal();
      else if (event.key === 'x' && !event.shiftKey && a.threat) a.threat();
      else return;
      event.preventDefault();
    }
    function release(event: KeyboardEvent) {
      if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') latest.current.hold?.(false);
    }
    window.addEventListener('keydown', key);
    window.addEventListener('keyup', release);
    return () => {
      window.removeEventListener('keydown', key);
      window.removeEventListener('keyup', release);
    };
  }, [blocked]);
}
