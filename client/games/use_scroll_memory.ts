import { useEffect, useRef } from 'react';

const MAX_FRAMES = 30;

// Coming back to a collection finds the list where it was left; the page may still be growing
// while the rows draw, so the restore is retried for a few frames.
export function useScrollMemory(collection_id: string, loaded: boolean): void {
  const key = `qmCollectionScroll:${collection_id}`;
  const restored = useRef(false);

  useEffect(() => {
    if (!loaded || restored.current) return;
    restored.current = true;
    const wanted = Number(window.sessionStorage.getItem(key));
    if (!(wanted > 0)) return;
    let frames = 0;
    let handle = 0;
    const attempt = () => {
      window.scrollTo(0, wanted);
      if (Math.abs(window.scrollY - wanted) > 1 && ++frames < MAX_FRAMES) handle = requestAnimationFrame(attempt);
    };
    attempt();
    return () => cancelAnimationFrame(handle);
  }, [key, loaded]);

  useEffect(() => {
    const remember = () => window.sessionStorage.setItem(key, String(Math.round(window.scrollY)));
    window.addEventListener('scroll', remember, { passive: true });
    return () => window.removeEventListener('scroll', remember);
  }, [key]);
}
