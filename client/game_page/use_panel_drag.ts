import { useState, type PointerEvent as ReactPointerEvent, type RefObject } from 'react';
import { drag_started } from '../game/panel_gestures';
import { drop_area, type PanelArea, type PanelView } from '../game/panel_layout';

const inside = (box: DOMRect, x: number, y: number) => x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;

// Dragging a view's header: the area under the pointer while it moves, the drop when it is let go.
export function usePanelDrag(layout: RefObject<HTMLElement | null>, board: RefObject<HTMLElement | null>, on_drop: (view: PanelView, area: PanelArea) => void) {
  const [target, setTarget] = useState<PanelArea | null>(null);

  function start(view: PanelView, event: ReactPointerEvent) {
    if (event.button !== 0) return;
    const origin = { x: event.clientX, y: event.clientY };
    let area: PanelArea | null = null;
    const move = (e: PointerEvent) => {
      const box = layout.current?.getBoundingClientRect();
      if (!box || (area === null && !drag_started(origin, { x: e.clientX, y: e.clientY }))) return;
      const board_box = board.current?.getBoundingClientRect();
      area = drop_area({ x: e.clientX - box.left, y: e.clientY - box.top }, box, !!board_box && inside(board_box, e.clientX, e.clientY));
      setTarget(area);
    };
    const end = (e: PointerEvent) => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', end);
      window.removeEventListener('pointercancel', end);
      setTarget(null);
      if (area && e.type === 'pointerup') on_drop(view, area);
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', end);
    window.addEventListener('pointercancel', end);
  }

  return { target, start };
}
