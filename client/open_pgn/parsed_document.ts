import { START_KEY, position_key } from '../chess/position_key';
import type { ParsedGame } from '../endpoints/imports';
import type { GameHeader, MoveNode } from '../game/game_types';

export interface GameDocument {
  header: GameHeader;
  nodes: MoveNode[];
}

// The standard start counts as no starting position; a short FEN gets its counters.
function starting_fen(root: string | null | undefined): string | null {
  const fen = root?.trim() ?? '';
  if (fen === '' || position_key(fen) === START_KEY) return null;
  return fen.split(/\s+/).length < 6 ? `${fen} 0 1` : fen;
}

// A game parsed by the server, shown without being stored: read-only, ids from its reading order.
export function parsed_document(game: ParsedGame, id: string, extra: Partial<GameHeader> = {}): GameDocument {
  const nodes: MoveNode[] = game.nodes.map((n) => ({
    id: String(n.tempId),
    parentId: n.parentTempId === null ? null : String(n.parentTempId),
    fen: n.fenAfter,
    fenHash: n.fenHash,
    moveSan: n.san,
    moveUci: n.uci,
    moveNumber: n.moveNumber,
    isWhiteMove: n.isWhiteMove,
    isMainLine: n.isMainLine,
    orderIndex: n.orderIndex,
    nag: n.nag,
    nag2: n.nag2,
    commentBefore: n.commentBefore,
    commentAfter: n.commentAfter,
    cbAnnotations: n.cbAnnotations,
    boardAnnotations: null,
    tags: [],
  }));
  const main = nodes.filter((n) => n.isMainLine).length;
  const header: GameHeader = {
    id,
    databaseId: null,
    white: game.white,
    black: game.black,
    whiteElo: game.whiteElo,
    blackElo: game.blackElo,
    whiteFideId: null,
    blackFideId: null,
    whitePlayerId: null,
    blackPlayerId: null,
    event: game.event,
    site: game.site,
    round: game.round,
    gameDate: game.gameDate,
    result: game.result,
    eco: game.eco,
    opening: game.opening,
    variation: null,
    annotator: null,
    timeControl: game.timeControl,
    gameType: null,
    moveCount: Math.ceil(main / 2),
    startingFen: starting_fen(game.rootFen),
    startingComment: game.startingComment,
    sourceFile: null,
    importedAt: null,
    role: 'reader',
    databaseName: null,
    databaseShortName: null,
    isRepertoireWhite: false,
    isRepertoireBlack: false,
    isReference: true,
    isMyGames: false,
    isModel: false,
    historyYear: null,
    snapshot: null,
    ...extra,
  };
  return { header, nodes };
}
