// The user's collections holding a position: both servers' answers combined, and what the panel keeps of them.
export interface RepertoireGame {
  gameId: string;
  // Null when the position ends the game's line.
  moveSan: string | null;
  white: string;
  whiteElo: number | null;
  black: string;
  blackElo: number | null;
  year: number | null;
  event: string | null;
  result: string;
}

export interface RepertoireMatch {
  id: string;
  name: string;
  shortName: string;
  isRepertoireWhite: boolean;
  isRepertoireBlack: boolean;
  isModel: boolean;
  games: RepertoireGame[];
}

const CLOUD = 'cloud:';
const cloud_id = (id: string) => (id.startsWith(CLOUD) ? id : `${CLOUD}${id}`);
export const is_cloud_id = (id: string) => id.startsWith(CLOUD);

// Models after the others, each part in its order.
const models_last = (matches: RepertoireMatch[]) => [...matches.filter((m) => !m.isModel), ...matches.filter((m) => m.isModel)];

// `local_of_cloud` maps cloud collection ids to local ones; null when the id map could not be read.
export function combine_lookup(local: RepertoireMatch[], cloud: RepertoireMatch[], local_of_cloud: Record<string, string> | null): RepertoireMatch[] {
  if (cloud.length === 0 || local_of_cloud === null) return local;
  const cloud_only = cloud
    .filter((match) => local_of_cloud[match.id] === undefined)
    .map((match) => ({ ...match, id: cloud_id(match.id), games: match.games.map((game) => ({ ...game, gameId: cloud_id(game.gameId) })) }));
  return models_last([...local, ...cloud_only]);
}

export interface Sides {
  white: boolean;
  black: boolean;
}

export const matches_side = (match: RepertoireMatch, side: keyof Sides) => (side === 'white' ? match.isRepertoireWhite : match.isRepertoireBlack);

export const side_game_count = (matches: RepertoireMatch[], side: keyof Sides) =>
  matches.filter((match) => matches_side(match, side)).reduce((sum, match) => sum + match.games.length, 0);

export type PanelContent =
  | { kind: 'tree'; ids: string[] }
  | { kind: 'cloud'; rows: ({ kind: 'game'; game: RepertoireGame; collection: string } | { kind: 'models' })[] }
  | { kind: 'none' };

// Any local match shows the games tree over the local matches; cloud-only matches show their games as a table.
export function panel_content(matches: RepertoireMatch[], sides: Sides): PanelContent {
  const kept = matches.filter((match) => (sides.white && match.isRepertoireWhite) || (sides.black && match.isRepertoireBlack));
  const local = kept.filter((match) => !is_cloud_id(match.id));
  if (local.length > 0) return { kind: 'tree', ids: local.map((match) => match.id) };
  if (kept.length === 0) return { kind: 'none' };
  const rows = (group: RepertoireMatch[]) =>
    group.flatMap((match) => match.games.map((game) => ({ kind: 'game' as const, game, collection: match.shortName || match.name })));
  const models = rows(kept.filter((match) => match.isModel));
  return { kind: 'cloud', rows: [...rows(kept.filter((match) => !match.isModel)), ...(models.length > 0 ? [{ kind: 'models' as const }, ...models] : [])] };
}
