import { useState, type DragEvent } from 'react';
import { can_transfer } from './collection_guards';
import { TOLVEK_ID } from './tolvek';

const DRAG_TYPE = 'application/x-quillmate-collection';

export interface DragProps {
  draggable: boolean;
  onDragStart: (event: DragEvent) => void;
  onDragEnd: () => void;
  onDragOver: (event: DragEvent) => void;
  onDragLeave: () => void;
  onDrop: (event: DragEvent) => void;
}

// Dragging one collection onto another offers to move its games; `over` marks a target that accepts.
export function useCollectionDrag(id: string, dragged: string | null, on_drag: (id: string | null) => void, on_drop: (source_id: string) => void): { over: boolean; props: DragProps } {
  const [over, setOver] = useState(false);
  const accepts = dragged !== null && can_transfer(dragged, id);
  return {
    over: over && accepts,
    props: {
      draggable: id !== TOLVEK_ID,
      onDragStart: (event) => {
        event.dataTransfer.setData(DRAG_TYPE, id);
        event.dataTransfer.effectAllowed = 'copyMove';
        on_drag(id);
      },
      onDragEnd: () => on_drag(null),
      onDragOver: (event) => {
        if (!accepts) return;
        event.preventDefault();
        setOver(true);
      },
      onDragLeave: () => setOver(false),
      onDrop: (event) => {
        event.preventDefault();
        setOver(false);
        const source = event.dataTransfer.getData(DRAG_TYPE) || dragged;
        if (source && can_transfer(source, id)) on_drop(source);
      },
    },
  };
}
