import { numbered_moves, type Result } from './game_rules';
import type { Side } from './practice_catalogue';

export interface PracticeRecord {
  event: string;
  user: Side;
  level: number;
  result: Result;
  start_fen: string;
  sans: string[];
  // Full games: initial time and increment in seconds; positions have none.
  time_control: { initial: number; increment: number } | null;
}

const USER = 'Jo';
const quote = (value: string) => value.replace(/\\/g, '\\\\').replace(/"/g, '\\"');

export function practice_pgn(record: PracticeRecord): string {
  const engine = `Stockfish (nivell ${record.level})`;
  const tags: [string, string][] = [
    ['Event', record.event],
    ['Site', 'quillmate'],
    ['White', record.user === 'w' ? USER : engine],
    ['Black', record.user === 'b' ? USER : engine],
    ['Result', record.result],
  ];
  if (record.time_control) tags.push(['TimeControl', `${record.time_control.initial}+${record.time_control.increment}`]);
  else tags.push(['SetUp', '1'], ['FEN', record.start_fen]);
  // PGN writes a Black move's number with three dots.
  const moves = numbered_moves(record.start_fen, record.sans).map(({ number, san }) => (number ? `${number.replace('…', '...')}${san}` : san));
  const header = tags.map(([name, value]) => `[${name} "${quote(value)}"]`).join('\n');
  return `${header}\n\n${[...moves, record.result].join(' ')}\n`;
}
