// Engines send many lines a second; the page draws them at most once a frame.
export function frame_batch(flush: () => void, request: (run: () => void) => unknown = requestAnimationFrame) {
  let waiting = false;
  return () => {
    if (waiting) return;
    waiting = true;
    request(() => {
      waiting = false;
      flush();
    });
  };
}
