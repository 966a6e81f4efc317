import type { PanelArea, PanelPlacement, PanelView } from './panel_layout';

export type PanelChoice = 'centre' | PanelArea | 'close';

// The moves and the engine always stay on screen somewhere; only the others go back to the centre or close.
export function panel_choices(view: PanelView): PanelChoice[] {
  const areas: PanelChoice[] = ['left', 'right', 'top', 'bottom', 'board'];
  if (view === 'moves') return areas;
  if (view === 'engine') return [...areas, 'close'];
  return ['centre', ...areas, 'close'];
}

export const centre_views = (views: readonly PanelView[], placement: PanelPlacement) => views.filter((view) => !Object.values(placement).includes(view));

// With the moves placed elsewhere, the reference, repertoire or own games stand in for them.
const PREFERRED: readonly PanelView[] = ['moves', 'ref', 'rep', 'mine'];

// The centre tab shown: the chosen one while it is there, else the first preferred one that is, else the first.
export function centre_tab(centre: readonly PanelView[], chosen: PanelView | null): PanelView | null {
  if (chosen && centre.includes(chosen)) return chosen;
  return PREFERRED.find((view) => centre.includes(view)) ?? centre[0] ?? null;
}
