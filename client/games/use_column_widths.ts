import { useRef, useState } from 'react';
import { parse_widths, without, type ColumnWidths } from './column_widths';

// Widths the user dragged, kept in local storage under `key`; the props for each column's resizer.
export function useColumnWidths(key: string) {
  const [widths, setWidths] = useState(() => parse_widths(window.localStorage.getItem(key)));
  const store = (next: ColumnWidths) => {
    setWidths(next);
    window.localStorage.setItem(key, JSON.stringify(next));
  };
  // The width being dragged is kept once the drag ends.
  const dragged = useRef(widths);
  dragged.current = widths;
  const resizer = (column: string) => ({
    on_width: (width: number) => setWidths({ ...dragged.current, [column]: width }),
    on_done: () => store(dragged.current),
    on_reset: () => store(without(dragged.current, column)),
  });
  return { widths, resizer };
}
