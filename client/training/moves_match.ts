// Whether a played move is the expected one. A SAN rule on purpose: results are never keyed by move paths.
const PIECE_MOVE = /^([KQRBN])([a-h]?)([1-8]?)(x?[a-h][1-8].*)$/;

const bare = (san: string) => san.replace(/[!?+#]/g, '').trim();

export function moves_match(played: string, expected: string): boolean {
  const a = bare(played);
  const b = bare(expected);
  if (a === b) return true;
  const p = PIECE_MOVE.exec(a);
  const e = PIECE_MOVE.exec(b);
  if (!p || !e || p[1] !== e[1] || p[4] !== e[4]) return false;
  // Less disambiguation than expected is fine; more, or a different one, is not.
  const expected_hint = e[2]! + e[3]!;
  return [...(p[2]! + p[3]!)].every((char) => expected_hint.includes(char));
}
