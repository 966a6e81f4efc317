import { useState } from 'react';
import { read_panel_placement, read_panel_sizes, type PanelPlacement, type PanelSizes, type SizedArea } from '../game/panel_layout';

const read = (key: string) => localStorage.getItem(key);

// Where each view sits and how big each area is, kept on this device for the next visit.
export function usePanelLayout() {
  const [placement, setPlacement] = useState(() => read_panel_placement(read));
  const [sizes, setSizes] = useState(() => read_panel_sizes(read));

  function place(next: PanelPlacement) {
    setPlacement(next);
    localStorage.setItem('qmGamePanels', JSON.stringify(next));
  }

  function set_size(area: SizedArea, size: number) {
    const next = { ...sizes, [area]: size };
    setSizes(next);
    localStorage.setItem('qmGamePanelSizes', JSON.stringify(next));
  }

  // A whole arrangement at once: the all-in-one layout and its way back.
  function arrange(next: { placement: PanelPlacement; sizes: PanelSizes }) {
    place(next.placement);
    setSizes(next.sizes);
    localStorage.setItem('qmGamePanelSizes', JSON.stringify(next.sizes));
  }

  return { placement, sizes, place, set_size, arrange };
}

export type PanelLayout = ReturnType<typeof usePanelLayout>;
