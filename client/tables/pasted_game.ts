import { START_FEN } from '../chess/position_key';
import { imports } from '../endpoints/imports';
import { parsed_document } from '../open_pgn/parsed_document';
import type { LocalTree } from './local_tree';

// The server reads the text; its first game comes back as a tree to merge, or null when there is none.
export async function read_pasted_game(pgn: string): Promise<LocalTree | null> {
  const { games } = await imports.open_pgn(pgn);
  const [first] = games;
  if (!first || first.nodes.length === 0) return null;
  const { header, nodes } = parsed_document(first, 'pasted');
  return { rootFen: header.startingFen ?? START_FEN, nodes };
}
