// Games opened for reading beside the tree: each once, the oldest closed past the limit.
export const MAX_OPENED_GAMES = 6;

export function open_game(opened: readonly string[], id: string): string[] {
  if (opened.includes(id)) return [...opened];
  return [...opened, id].slice(-MAX_OPENED_GAMES);
}

export function close_game(opened: readonly string[], id: string): string[] {
  return opened.filter((open) => open !== id);
}
