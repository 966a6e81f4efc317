// Selected rows of the page, by game id, in the order the page shows them.

export function toggled(selected: readonly string[], id: string): string[] {
  return selected.includes(id) ? selected.filter((other) => other !== id) : [...selected, id];
}

// Shift-click: every row between the last clicked one and this one, both included.
export function with_range(selected: readonly string[], order: readonly string[], anchor: string | null, id: string): string[] {
  const from = anchor === null ? -1 : order.indexOf(anchor);
  const to = order.indexOf(id);
  if (to < 0) return [...selected];
  const [low, high] = from < 0 ? [to, to] : [Math.min(from, to), Math.max(from, to)];
  const range = order.slice(low, high + 1);
  return [...selected, ...range.filter((other) => !selected.includes(other))];
}

export type PageSelection = 'none' | 'some' | 'all';

export function page_selection(selected: readonly string[], order: readonly string[]): PageSelection {
  const count = order.filter((id) => selected.includes(id)).length;
  if (count === 0) return 'none';
  return count === order.length ? 'all' : 'some';
}
