import { useState } from 'react';
import { GAME_PANELS, read_panel_placement, read_panel_sizes, type PanelPlacement, type PanelSizes, type PanelStorage, type SizedArea } from '../game/panel_layout';

const read = (key: string) => localStorage.getItem(key);

// Where each view sits and how big each area is, kept on this device for the next visit.
export function usePanelLayout(storage: PanelStorage = GAME_PANELS) {
  const [placement, setPlacement] = useState(() => read_panel_placement(read, storage));
  const [sizes, setSizes] = useState(() => read_panel_sizes(read, storage));

  function place(next: PanelPlacement) {
    setPlacement(next);
    localStorage.setItem(storage.panels, JSON.stringify(next));
  }

  function set_size(area: SizedArea, size: number) {
    const next = { ...sizes, [area]: size };
    setSizes(next);
    localStorage.setItem(storage.sizes, JSON.stringify(next));
  }

  // A whole arrangement at once: the all-in-one layout and its way back.
  function arrange(next: { placement: PanelPlacement; sizes: PanelSizes }) {
    place(next.placement);
    setSizes(next.sizes);
    localStorage.setItem(storage.sizes, JSON.stringify(next.sizes));
  }

  return { placement, sizes, place, set_size, arrange };
}

export type PanelLayout = ReturnType<typeof usePanelLayout>;
