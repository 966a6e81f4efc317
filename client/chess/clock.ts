const GROUP = /^\d{1,4}$/;
const DAY = 86400;

// One group is minutes, two are minutes and seconds, three are hours, minutes and seconds.
export function parse_clock_input(text: string): number | null {
  const groups = text.trim().replaceAll('.', ':').split(':');
  if (groups.length > 3 || !groups.every((group) => GROUP.test(group))) return null;
  const values = groups.map(Number);
  if (values.length >= 2 && (values[values.length - 1] ?? 0) > 59) return null;
  if (values.length === 3 && (values[1] ?? 0) > 59) return null;
  const [a = 0, b = 0, c = 0] = values;
  const seconds = values.length === 1 ? a * 60 : values.length === 2 ? a * 60 + b : a * 3600 + b * 60 + c;
  return seconds > DAY ? null : seconds;
}

const two = (value: number): string => String(value).padStart(2, '0');

export function format_clock(seconds: number, always_hours = false): string | null {
  if (typeof seconds !== 'number' || !Number.isFinite(seconds) || seconds < 0) return null;
  const total = Math.round(seconds);
  const hours = Math.floor(total / 3600);
  const minutes = Math.floor((total % 3600) / 60);
  const rest = total % 60;
  if (hours > 0 || always_hours) return `${hours}:${two(minutes)}:${two(rest)}`;
  return `${minutes}:${two(rest)}`;
}

export function format_clock_short(seconds: number): string {
  const rounded = Math.round(seconds);
  return rounded < 60 ? `${rounded}"` : `${Math.round(seconds / 60)}'`;
}

const CLOCK_COMMANDS = /\[%clk\s+(\d+):(\d{1,2}):(\d{1,2})(?:\.\d+)?\]/g;
const ANY_COMMAND = /\[%[^\]]*\]/g;
// The server's reader keeps a clock in a 32-bit integer and passes over a reading past it.
const MAX_CLOCK = 2 ** 31 - 1;

function first_clock(comment: string): number | null {
  for (const [, hours, minutes, seconds] of comment.matchAll(CLOCK_COMMANDS)) {
    const clk = Number(hours) * 3600 + Number(minutes) * 60 + Number(seconds);
    if (clk <= MAX_CLOCK) return clk;
  }
  return null;
}

// The comment text without its embedded commands, and the first clock value in it.
export function parse_clock_comment(comment: string | null): { text: string | null; clk: number | null } {
  if (comment === null) return { text: null, clk: null };
  const clk = first_clock(comment);
  const text = comment.replace(ANY_COMMAND, ' ').replace(/\s+/g, ' ').trim();
  return { text: text === '' ? null : text, clk };
}
