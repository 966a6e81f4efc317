import { CATEGORIES, type Category } from './practice_catalogue';

export interface EngineLevel {
  n: number;
  skill: number;
  movetimeMs: number;
  elo: number;
}

export const ENGINE_LEVELS: EngineLevel[] = [
  { n: 1, skill: 0, movetimeMs: 100, elo: 800 },
  { n: 2, skill: 2, movetimeMs: 150, elo: 1100 },
  { n: 3, skill: 4, movetimeMs: 200, elo: 1400 },
  { n: 4, skill: 7, movetimeMs: 300, elo: 1700 },
  { n: 5, skill: 10, movetimeMs: 400, elo: 1950 },
  { n: 6, skill: 13, movetimeMs: 600, elo: 2200 },
  { n: 7, skill: 16, movetimeMs: 800, elo: 2500 },
  { n: 8, skill: 20, movetimeMs: 1200, elo: 2850 },
];

export const engine_level = (n: number): EngineLevel => ENGINE_LEVELS[n - 1] ?? ENGINE_LEVELS[7]!;

export interface TimeControl {
  key: string;
  initial: number;
  increment: number;
}

export const TIME_CONTROLS: TimeControl[] = [
  { key: '1+0', initial: 60, increment: 0 },
  { key: '3+0', initial: 180, increment: 0 },
  { key: '3+2', initial: 180, increment: 2 },
  { key: '5+0', initial: 300, increment: 0 },
  { key: '5+3', initial: 300, increment: 3 },
  { key: '10+0', initial: 600, increment: 0 },
  { key: '15+10', initial: 900, increment: 10 },
];

export const time_control = (key: string): TimeControl => TIME_CONTROLS.find((c) => c.key === key) ?? TIME_CONTROLS[3]!;

export const LEVEL_KEY = 'qmPracticeLevel';
export const VIEW_KEY = 'qmPracticeView';

// Anything but a whole number from 1 to 8 is the strongest level.
export function read_practice_level(stored: string | null): number {
  const n = Number(stored);
  return stored !== null && Number.isInteger(n) && n >= 1 && n <= 8 ? n : 8;
}

export interface PracticeView {
  cat: 'all' | Category;
  level: number;
}

export function read_practice_view(stored: string | null): PracticeView {
  let value: { cat?: unknown; level?: unknown } = {};
  try {
    const parsed: unknown = JSON.parse(stored ?? '{}');
    if (parsed && typeof parsed === 'object') value = parsed;
  } catch {
    // a broken value reads as the defaults
  }
  const cat = CATEGORIES.includes(value.cat as Category) ? (value.cat as Category) : 'all';
  const level = typeof value.level === 'number' && Number.isInteger(value.level) && value.level >= 1 && value.level <= 5 ? value.level : 0;
  return { cat, level };
}

// The engine never gets more than a twentieth of what its clock holds, so a fixed think time cannot flag it.
export function engine_think_ms(level: EngineLevel, clock_left_ms: number | null): number {
  return clock_left_ms === null ? level.movetimeMs : Math.min(level.movetimeMs, Math.floor(clock_left_ms / 20));
}
