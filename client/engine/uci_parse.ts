import { uci_line_to_san } from '../chess/board_moves';
import { fen_fields } from '../chess/position_key';
import type { EngineLine, EngineOption, OptionType } from './engine_types';

const TYPES: readonly OptionType[] = ['check', 'spin', 'combo', 'button', 'string'];
const KEYWORDS = new Set(['default', 'min', 'max', 'var']);
const PARSED_SAN_MOVES = 8;

// "option name Skill Level type spin default 20 min 0 max 20"
export function parse_option_line(line: string): EngineOption | null {
  const words = line.trim().split(/\s+/);
  if (words[0] !== 'option' || words[1] !== 'name') return null;
  const type_at = words.indexOf('type', 3);
  const type = words[type_at + 1] as OptionType;
  if (type_at < 0 || !TYPES.includes(type)) return null;
  const option: EngineOption = { name: words.slice(2, type_at).join(' '), type };
  let keyword: string | null = null;
  let value: string[] = [];
  const flush = () => {
    if (keyword === null) return;
    const text = value.join(' ');
    if (keyword === 'default') option.default = text;
    else if (keyword === 'var') option.vars = [...(option.vars ?? []), text];
    else if (type === 'spin' && (keyword === 'min' || keyword === 'max') && Number.isFinite(Number(text)) && text !== '') option[keyword] = Number(text);
  };
  for (const word of words.slice(type_at + 2)) {
    if (KEYWORDS.has(word)) {
      flush();
      keyword = word;
      value = [];
    } else value.push(word);
  }
  flush();
  return option;
}

function number_after(words: string[], key: string): number | null {
  const at = words.indexOf(key);
  if (at < 0) return null;
  const value = Number(words[at + 1]);
  return Number.isInteger(value) ? value : null;
}

// "info depth 20 multipv 2 score cp -35 … pv d7d5 c2c4", turned to White's side.
export function parse_info_line(line: string, fen: string): EngineLine | null {
  if (!line.startsWith('info') || !line.includes(' pv ')) return null;
  const pv_at = line.indexOf(' pv ');
  const words = line.slice(0, pv_at).split(/\s+/);
  const depth = number_after(words, 'depth');
  const uci = line.slice(pv_at + 4).trim().split(/\s+/).filter(Boolean);
  if (depth === null || uci.length === 0) return null;
  const score_at = words.indexOf('score');
  const kind = score_at >= 0 ? words[score_at + 1] : undefined;
  const value = score_at >= 0 ? Number(words[score_at + 2]) : NaN;
  const sign = fen_fields(fen)[1] === 'b' ? -1 : 1;
  const score = (wanted: string) => (kind === wanted && Number.isInteger(value) ? value * sign || 0 : null);
  return {
    multipv: number_after(words, 'multipv') ?? 1,
    depth,
    cp: score('cp'),
    mate: score('mate'),
    san: uci_line_to_san(fen, uci, PARSED_SAN_MOVES).map((move) => move.san),
    uci,
  };
}
