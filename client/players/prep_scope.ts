import type { ExplorerScope } from '../endpoints/positions';
import { since_year, type PrepFilters } from './prep_filters';

// "Carlsen, Magnus +2 · ♔"
export function scope_title(names: string[], color: PrepFilters['color']): string {
  const more = names.length > 1 ? ` +${names.length - 1}` : '';
  const side = color === 'white' ? ' · ♔' : color === 'black' ? ' · ♚' : '';
  return `${names[0] ?? ''}${more}${side}`;
}

export function player_scope(filters: PrepFilters, this_year: number): ExplorerScope {
  return { kind: 'player', names: filters.players, color: filters.color, sinceYear: since_year(filters.sinceYears, this_year) };
}
