import { useEffect, useRef } from 'react';

// A pop-up menu closes when the mouse goes down anywhere outside it; the ref marks the inside.
export function useDismissOnOutsideClick<T extends HTMLElement>(open: boolean, close: () => void) {
  const root = useRef<T>(null);
  useEffect(() => {
    if (!open) return;
    const outside = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) close();
    };
    document.addEventListener('mousedown', outside);
    return () => document.removeEventListener('mousedown', outside);
  }, [open, close]);
  return root;
}
