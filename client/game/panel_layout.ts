export type PanelArea = 'left' | 'right' | 'top' | 'bottom' | 'board';
export type PanelView = 'moves' | 'engine' | 'ref' | 'rep' | 'mine' | 'col';
export type PanelPlacement = Partial<Record<PanelArea, PanelView>>;
export type SizedArea = 'left' | 'right' | 'top' | 'bottom';
export type PanelSizes = Record<SizedArea, number>;

const AREAS: readonly PanelArea[] = ['left', 'right', 'top', 'bottom', 'board'];
const VIEWS: readonly PanelView[] = ['moves', 'engine', 'ref', 'rep', 'mine', 'col'];
const LEGACY_VIEWS: readonly PanelView[] = ['ref', 'rep', 'mine', 'col'];

const is_area = (value: unknown): value is PanelArea => AREAS.includes(value as PanelArea);
const is_view = (value: unknown): value is PanelView => VIEWS.includes(value as PanelView);

function parse_object(raw: string | null): Record<string, unknown> | null {
  if (raw === null) return null;
  try {
    const value: unknown = JSON.parse(raw);
    return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

// Where a board screen keeps its layout; only the game page has an older single-panel setting to read.
export interface PanelStorage {
  panels: string;
  sizes: string;
  legacy: boolean;
}

export const GAME_PANELS: PanelStorage = { panels: 'qmGamePanels', sizes: 'qmGamePanelSizes', legacy: true };

// A view shows in one place only: a second area naming it is dropped.
export function read_panel_placement(get: (key: string) => string | null, storage: PanelStorage = GAME_PANELS): PanelPlacement {
  const stored = parse_object(get(storage.panels));
  if (stored) {
    const placement: PanelPlacement = {};
    const placed = new Set<PanelView>();
    for (const [area, view] of Object.entries(stored)) {
      if (is_area(area) && is_view(view) && !placed.has(view)) {
        placement[area] = view;
        placed.add(view);
      }
    }
    return placement;
  }
  if (!storage.legacy) return {};
  const view = get('qmGameSplitPanel');
  if (!LEGACY_VIEWS.includes(view as PanelView)) return {};
  return { [legacy_area(get('qmGameSplitPlace'))]: view as PanelView };
}

function legacy_area(place: string | null): PanelArea {
  if (place === 'below' || place === 'bottom') return 'bottom';
  if (place === 'left' || place === 'top' || place === 'board') return place;
  return 'right';
}

export const DEFAULT_PANEL_SIZES: PanelSizes = { left: 35, right: 40, top: 40, bottom: 45 };
export const MIN_SIZE = 10;
export const MAX_SIZE = 85;

export function read_panel_sizes(get: (key: string) => string | null, storage: PanelStorage = GAME_PANELS): PanelSizes {
  const stored = parse_object(get(storage.sizes)) ?? {};
  const sizes = { ...DEFAULT_PANEL_SIZES };
  for (const area of Object.keys(sizes) as SizedArea[]) {
    const value = stored[area];
    if (typeof value === 'number' && value >= MIN_SIZE && value <= MAX_SIZE) sizes[area] = value;
  }
  return sizes;
}

export function place_view(placement: PanelPlacement, view: PanelView, area: PanelArea): PanelPlacement {
  const from = area_of(placement, view);
  if (from === area) return placement;
  const next: PanelPlacement = { ...placement };
  const displaced = next[area];
  if (from) delete next[from];
  // The view that held the area takes the moved view's old place (or the centre tabs).
  if (displaced && from) next[from] = displaced;
  next[area] = view;
  return next;
}

// Back to the centre tabs (also what closing a view does).
export function unplace_view(placement: PanelPlacement, view: PanelView): PanelPlacement {
  const from = area_of(placement, view);
  if (!from) return placement;
  const next: PanelPlacement = { ...placement };
  delete next[from];
  return next;
}

function area_of(placement: PanelPlacement, view: PanelView): PanelArea | undefined {
  return AREAS.find((area) => placement[area] === view);
}

const NARROW_WIDTH = 560;

export function narrow_placement(placement: PanelPlacement, width: number): PanelPlacement {
  if (width >= NARROW_WIDTH) return placement;
  const next: PanelPlacement = { ...placement };
  for (const [side, to] of [['left', 'top'], ['right', 'bottom']] as const) {
    const view = next[side];
    if (view && !next[to]) {
      next[to] = view;
      delete next[side];
    }
  }
  return next;
}

// Pointer coordinates are relative to the layout's top-left corner.
export function drop_area(pointer: { x: number; y: number }, layout: { width: number; height: number }, over_board: boolean): PanelArea {
  if (over_board) return 'board';
  if (pointer.y < layout.height * 0.3) return 'top';
  if (pointer.y > layout.height * 0.7) return 'bottom';
  return pointer.x < layout.width / 2 ? 'left' : 'right';
}

export function resize(size: number, delta: number): number {
  return Math.min(MAX_SIZE, Math.max(MIN_SIZE, size + delta));
}
