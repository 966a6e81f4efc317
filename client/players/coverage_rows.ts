// Which lines of the opponent's tree the coverage card lists.
export type RowStatus = 'covered' | 'gap' | 'end' | 'open';

export interface CoverageRow {
  line: string[];
  status: RowStatus;
  games: number;
  share: number;
  score: number | null;
  firstYear: number | null;
  lastYear: number | null;
  repGameId: string | number | null;
  fenBefore: string | null;
}

const continues = (longer: string[], shorter: string[]) => shorter.every((san, i) => longer[i] === san);

// A covered line whose only continuation one full move later holds the same games adds nothing.
export function shown_rows<T extends Pick<CoverageRow, 'line' | 'status' | 'games'>>(rows: T[]): T[] {
  return rows.filter((row) => {
    if (row.status !== 'covered') return true;
    const next = rows.filter((other) => other.line.length === row.line.length + 2 && continues(other.line, row.line));
    return !(next.length === 1 && next[0]!.games === row.games);
  });
}

export const MAX_DEPTH = 6;

// One step per full move beyond the first.
export const row_depth = (line: string[]): number => Math.min(MAX_DEPTH, Math.max(0, Math.ceil(line.length / 2) - 1));

// The row with the most games that the repertoire does not answer.
export function main_gap<T extends Pick<CoverageRow, 'status' | 'games'>>(rows: T[]): T | null {
  return rows.filter((row) => row.status === 'gap').reduce<T | null>((best, row) => (best === null || row.games > best.games ? row : best), null);
}

// "1.e4 e5 2.Nf3"
export function numbered_line(line: string[]): string[] {
  return line.map((san, ply) => (ply % 2 === 0 ? `${ply / 2 + 1}.${san}` : san));
}
