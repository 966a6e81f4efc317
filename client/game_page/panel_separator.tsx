import type { PointerEvent as ReactPointerEvent, RefObject } from 'react';
import { useTranslation } from 'react-i18next';
import { key_delta, size_from_pointer } from '../game/panel_gestures';
import { MAX_SIZE, MIN_SIZE, resize, type SizedArea } from '../game/panel_layout';
import { follow_pointer } from '../page/follow_pointer';

interface Props {
  area: SizedArea;
  size: number;
  layout: RefObject<HTMLElement | null>;
  on_size: (area: SizedArea, size: number) => void;
}

// The bar between an area and the rest: dragged, or focused and moved with the arrow keys.
export function PanelSeparator({ area, size, layout, on_size }: Props) {
  const { t } = useTranslation();
  const sideways = area === 'left' || area === 'right';

  function drag(event: ReactPointerEvent) {
    if (event.button !== 0) return;
    event.preventDefault();
    follow_pointer((e) => {
      const box = layout.current?.getBoundingClientRect();
      if (box) on_size(area, size_from_pointer(area, { x: e.clientX, y: e.clientY }, box));
    });
  }

  return (
    <div
      className={`panel-separator ${area}`}
      role="separator"
      tabIndex={0}
      aria-label={t('game.panelSize')}
      aria-orientation={sideways ? 'vertical' : 'horizontal'}
      aria-valuenow={size}
      aria-valuemin={MIN_SIZE}
      aria-valuemax={MAX_SIZE}
      onPointerDown={drag}
      onKeyDown={(event) => {
        const delta = key_delta(area, event.key);
        if (delta === null) return;
        event.preventDefault();
        event.stopPropagation();
        on_size(area, resize(size, delta));
      }}
    />
  );
}
