import type { PointerEvent } from 'react';
import { follow_pointer } from '../page/follow_pointer';
import { dragged_width } from './column_widths';

interface Props {
  label: string;
  on_width: (width: number) => void;
  // The drag is over: the last width given is the one to keep.
  on_done?: () => void;
  on_reset: () => void;
}

// The end edge of a column heading: dragged, it sizes the column; double-clicked, it lets the column fit again.
export function ColumnResizer({ label, on_width, on_done, on_reset }: Props) {
  function drag(event: PointerEvent<HTMLSpanElement>) {
    if (event.button !== 0) return;
    event.preventDefault();
    event.stopPropagation();
    const start_x = event.clientX;
    const start_width = (event.currentTarget.parentElement as HTMLElement).getBoundingClientRect().width;
    // In a right-to-left page the end edge is on the left.
    const sign = document.dir === 'rtl' ? -1 : 1;
    follow_pointer((e) => on_width(dragged_width(start_width, (e.clientX - start_x) * sign)), on_done);
  }
  return (
    <span
      className="data-table-resizer"
      role="separator"
      aria-orientation="vertical"
      aria-label={label}
      onPointerDown={drag}
      onDoubleClick={on_reset}
      onClick={(event) => event.stopPropagation()}
    />
  );
}
