import type { CollectionViewMode } from '../preferences/preferences';

const MODES: CollectionViewMode[] = ['cards', 'compact'];

// The modes the user enabled, cards only on a narrow screen; the chosen one when it is among them.
export function offered_modes(enabled: string[], narrow: boolean): CollectionViewMode[] {
  const offered = MODES.filter((mode) => enabled.includes(mode) && (!narrow || mode === 'cards'));
  return offered.length > 0 ? offered : ['cards'];
}

export function current_mode(offered: CollectionViewMode[], chosen: CollectionViewMode | ''): CollectionViewMode {
  return chosen !== '' && offered.includes(chosen) ? chosen : (offered[0] ?? 'cards');
}
