// Pasted text is PGN when it has a tag pair ([Event "…) or a numbered move (1.e4, 12. Nf3).
const TAG_PAIR = /\[\w+\s+"/;
const NUMBERED_MOVE = /\d+\.\s*[A-Za-z]/;

export function looks_like_pgn(text: string): boolean {
  return TAG_PAIR.test(text) || NUMBERED_MOVE.test(text);
}
