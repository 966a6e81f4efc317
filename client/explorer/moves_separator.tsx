import type { PointerEvent as ReactPointerEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { height_by_key, MAX_HEIGHT, MIN_HEIGHT } from './moves_height';
import { follow_pointer } from '../page/follow_pointer';

// The bar under the moves: dragged, or focused and moved with the Up and Down keys.
export function MovesSeparator({ height, on_height }: { height: number; on_height: (height: number) => void }) {
  const { t } = useTranslation();

  function drag(event: ReactPointerEvent) {
    if (event.button !== 0) return;
    event.preventDefault();
    const start_y = event.clientY;
    const start_height = height;
    follow_pointer((e) => on_height(start_height + e.clientY - start_y));
  }

  return (
    <div
      className="ref-separator"
      role="separator"
      tabIndex={0}
      aria-label={t('ref.movesHeight')}
      aria-orientation="horizontal"
      aria-valuenow={height}
      aria-valuemin={MIN_HEIGHT}
      aria-valuemax={MAX_HEIGHT}
      onPointerDown={drag}
      onKeyDown={(event) => {
        const next = height_by_key(height, event.key);
        if (next === null) return;
        event.preventDefault();
        event.stopPropagation();
        on_height(next);
      }}
    />
  );
}
