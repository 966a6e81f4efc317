import { useDeferredValue, type ReactNode } from 'react';

// Draws its children in a render after the first, so what is around them shows without waiting.
export function DeferredMount({ children }: { children: ReactNode }) {
  const ready = useDeferredValue(true, false);
  return ready ? children : null;
}
