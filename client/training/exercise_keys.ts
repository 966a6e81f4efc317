// Keys of the solution view; keys typed into text fields belong to the field.
import { useEffect, useRef } from 'react';

export type SolutionKey = 'previous' | 'next' | 'start' | 'end' | 'enter';

const KEYS: Record<string, SolutionKey> = { ArrowLeft: 'previous', ArrowRight: 'next', Home: 'start', End: 'end', Enter: 'enter' };

export function solution_key(event: Pick<KeyboardEvent, 'key' | 'altKey' | 'ctrlKey' | 'metaKey' | 'target'>): SolutionKey | null {
  if (event.altKey || event.ctrlKey || event.metaKey) return null;
  const target = event.target as HTMLElement | null;
  if (target?.closest?.('input, textarea, select, [contenteditable="true"]')) return null;
  return KEYS[event.key] ?? null;
}

export function useSolutionKeys(on_key: ((key: SolutionKey) => void) | null) {
  const latest = useRef(on_key);
  latest.current = on_key;
  const on = on_key !== null;
  useEffect(() => {
    if (!on) return;
    const listen = (event: KeyboardEvent) => {
      const key = solution_key(event);
      if (!key || !latest.current) return;
      // Enter on a focused button presses that button.
      if (key === 'enter' && (event.target as HTMLElement | null)?.closest?.('button, a')) return;
      event.preventDefault();
      latest.current(key);
    };
    window.addEventListener('keydown', listen);
    return () => window.removeEventListener('keydown', listen);
  }, [on]);
}
