// How the report against a repertoire writes its figures and rows.
import type { CoverageReport } from '../endpoints/repertoire_tasks';

type ReportGame = CoverageReport['games'][number];

// A share of the games considered, in whole percent; none considered is 0 %.
export const share = (count: number, total: number) => (total > 0 ? Math.round((count / total) * 100) : 0);

export const players = (game: Pick<ReportGame, 'white' | 'black'>) => `${game.white || '?'} – ${game.black || '?'}`;

export const report_result = (result: string | null) => (result === '1/2-1/2' ? '½-½' : result || '*');

export type Deviation = { who: 'user'; played: string; expected: string } | { who: 'opponent'; ply: number } | { who: 'none' };

export function deviation(game: ReportGame): Deviation {
  if (game.whoLeft === 'user') return { who: 'user', played: game.playedSan ?? '', expected: game.expectedSan.join('/') };
  if (game.whoLeft === 'opponent') return { who: 'opponent', ply: game.deviationPly ?? 0 };
  return { who: 'none' };
}
