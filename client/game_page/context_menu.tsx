import type { ReactNode } from 'react';
import { useDismissOnOutsideClick } from '../collections/use_dismiss';
import { useEscape } from './use_escape';

// A menu at the pointer; outside clicks and Escape close it.
export function ContextMenu({ x, y, label, on_close, children }: { x: number; y: number; label: string; on_close: () => void; children: ReactNode }) {
  const root = useDismissOnOutsideClick<HTMLDivElement>(true, on_close);
  useEscape(true, on_close);
  const left = Math.min(x, window.innerWidth - 260);
  const top = Math.min(y, window.innerHeight - 40);
  return (
    <div ref={root} className="context-menu" role="menu" aria-label={label} style={{ left, top }}>
      {children}
    </div>
  );
}

export function MenuItem({ children, on_click, disabled, title }: { children: ReactNode; on_click: () => void; disabled?: boolean; title?: string }) {
  return (
    <button type="button" role="menuitem" disabled={disabled} title={title} onClick={on_click}>
      {children}
    </button>
  );
}
