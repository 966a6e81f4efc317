import { numbered_line } from './coverage_rows';

// A line from the start with its last move in bold.
export function LineText({ line }: { line: string[] }) {
  const moves = numbered_line(line);
  return (
    <span className="prep-line">
      {moves.slice(0, -1).join(' ')}
      {moves.length > 1 && ' '}
      <b>{moves[moves.length - 1]}</b>
    </span>
  );
}
