import { useEffect, useRef } from 'react';
import type { AnalysisController } from '../engine/use_analysis_controller';
import { place_view, unplace_view, type PanelArea, type PanelPlacement } from '../game/panel_layout';
import type { PanelLayout } from './use_panel_layout';

const FREE_FIRST: readonly PanelArea[] = ['right', 'bottom', 'left', 'top', 'board'];

// The engine view shows while an engine runs: somewhere free, else on the right.
export function engine_area(placement: PanelPlacement): PanelArea {
  return FREE_FIRST.find((area) => !placement[area]) ?? 'right';
}

export const engine_placed = (placement: PanelPlacement) => Object.values(placement).includes('engine');

// Placing the engine view switches an engine on and closing it switches them off; an engine switched on
// elsewhere (the switch, the threat key) brings the view, and the last one switched off takes it away.
export function useEngineView(layout: PanelLayout, controller: AnalysisController) {
  const placed = engine_placed(layout.placement);
  const { anyOn, switchOn, switchOff } = controller;
  const before = useRef({ placed: false, anyOn: false, first: true });
  useEffect(() => {
    const was = before.current;
    before.current = { placed, anyOn, first: false };
    if (placed !== was.placed || was.first) {
      if (placed && !anyOn) switchOn();
      else if (!placed && anyOn) switchOff();
    } else if (anyOn !== was.anyOn) {
      if (anyOn && !placed) layout.place(place_view(layout.placement, 'engine', engine_area(layout.placement)));
      else if (!anyOn && placed) layout.place(unplace_view(layout.placement, 'engine'));
    }
  }, [placed, anyOn, switchOn, switchOff, layout]);

  return {
    on: placed,
    toggle: () => layout.place(placed ? unplace_view(layout.placement, 'engine') : place_view(layout.placement, 'engine', engine_area(layout.placement))),
  };
}
