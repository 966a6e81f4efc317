// Defaults and checks of the two merge dialogs.
export interface MergeCandidate {
  name: string;
  games: number;
}

// The name with most games; ties go to the longer (fuller) spelling.
export function default_target<T extends MergeCandidate>(candidates: T[]): T | null {
  return candidates.reduce<T | null>((best, candidate) => {
    if (best === null || candidate.games > best.games) return candidate;
    if (candidate.games === best.games && candidate.name.length > best.name.length) return candidate;
    return best;
  }, null);
}

// Games under every name but the kept one.
export const renamed_games = (candidates: MergeCandidate[], target: MergeCandidate | null): number =>
  candidates.filter((candidate) => candidate !== target).reduce((sum, candidate) => sum + candidate.games, 0);

export interface IndexMergeBody {
  targetId: number;
  sourceIds: number[];
  name?: string;
}

// Null while the dialog cannot be confirmed.
export function index_merge_body(rows: { id: number; name: string }[], target_id: number | null, name: string): IndexMergeBody | null {
  const target = rows.find((row) => row.id === target_id);
  const final = name.trim();
  if (!target || final === '' || rows.length < 2) return null;
  const body: IndexMergeBody = { targetId: target.id, sourceIds: rows.filter((row) => row !== target).map((row) => row.id) };
  if (final !== target.name) body.name = final;
  return body;
}

// After merging spellings: the kept name, then the old ones only when some collections kept them.
export function names_after_merge(names: string[], kept: string, skipped: number): string[] {
  return skipped > 0 ? [kept, ...names.filter((name) => name !== kept)] : [kept];
}
