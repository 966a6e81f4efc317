// Follows the pointer across the whole window until its button is released: a drag may leave the
// element it started on.
export function follow_pointer(on_move: (event: PointerEvent) => void, on_up?: () => void): void {
  const up = () => {
    window.removeEventListener('pointermove', on_move);
    window.removeEventListener('pointerup', up);
    on_up?.();
  };
  window.addEventListener('pointermove', on_move);
  window.addEventListener('pointerup', up);
}
