import { useEffect } from 'react';

// While `open`, Escape closes the pop-up and goes no further: the page's own Escape (leaving the game)
// listens on the window after this capturing listener.
export function useEscape(open: boolean, close: () => void) {
  useEffect(() => {
    if (!open) return;
    const key = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.stopPropagation();
      close();
    };
    window.addEventListener('keydown', key, true);
    return () => window.removeEventListener('keydown', key, true);
  }, [open, close]);
}
