// The comments at a position, one entry per distinct text with the games and moves that carry it.
import type { TreeGame } from '../endpoints/games_tree';
import type { GamesTree } from './fold_games';

export interface CommentSource {
  gameId: string;
  game: string;
  san: string;
}

export interface CommentGroup {
  before: string;
  after: string;
  sources: CommentSource[];
}

const collapse = (text: string) => text.replace(/\s+/g, ' ').trim();
const surname = (name: string | null) => name?.split(',')[0]?.trim() || '?';

// "Carlsen – Caruana 2018": names are stored "Surname, First name".
export function game_label(game: Pick<TreeGame, 'white' | 'black' | 'gameDate'>): string {
  const year = /^\d{4}/.exec(game.gameDate ?? '')?.[0];
  const players = `${surname(game.white)} – ${surname(game.black)}`;
  return year ? `${players} ${year}` : players;
}

export function comment_groups(tree: GamesTree, fen: string): CommentGroup[] {
  const games = new Map(tree.games.map((game) => [game.id, game]));
  const groups = new Map<string, CommentGroup>();
  for (const comment of tree.comments.get(fen) ?? []) {
    const [before, after] = [collapse(comment.before), collapse(comment.after)];
    const id = `${before}\n${after}`;
    const group = groups.get(id) ?? { before, after, sources: [] };
    groups.set(id, group);
    const game = games.get(comment.gameId);
    const known = group.sources.some((s) => s.gameId === comment.gameId && s.san === comment.san);
    if (game && !known) group.sources.push({ gameId: game.id, game: game_label(game), san: comment.san });
  }
  return [...groups.values()];
}
