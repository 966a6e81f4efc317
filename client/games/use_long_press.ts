import { useEffect, useRef, type PointerEvent } from 'react';

const PRESS_MS = 500;
const SLOP_PX = 10;

// A touch held still for half a second; moving more than 10 pixels first cancels it.
export function useLongPress(on_long_press: (id: string) => void) {
  const press = useRef<{ id: string; x: number; y: number; timer: ReturnType<typeof setTimeout> } | null>(null);
  const fired = useRef(false);
  const cancel = () => {
    if (press.current) clearTimeout(press.current.timer);
    press.current = null;
  };
  useEffect(() => cancel, []);
  return {
    // The tap that ends a long press must not also open the game.
    consume_fired: () => {
      const was = fired.current;
      fired.current = false;
      return was;
    },
    handlers: (id: string) => ({
      onPointerDown: (event: PointerEvent) => {
        if (event.pointerType !== 'touch') return;
        cancel();
        fired.current = false;
        const timer = setTimeout(() => {
          fired.current = true;
          press.current = null;
          on_long_press(id);
        }, PRESS_MS);
        press.current = { id, x: event.clientX, y: event.clientY, timer };
      },
      onPointerMove: (event: PointerEvent) => {
        const p = press.current;
        if (p && Math.hypot(event.clientX - p.x, event.clientY - p.y) > SLOP_PX) cancel();
      },
      onPointerUp: cancel,
      onPointerCancel: cancel,
    }),
  };
}
