import type { RepertoireTask } from './task_types';

// A deviation task on a local game; tests override what they look at.
export function make_task(extra: Partial<RepertoireTask> = {}): RepertoireTask {
  return {
    id: '7',
    kind: 'deviation-mine',
    status: 'open',
    createdAt: '2026-05-01T10:00:00Z',
    game: { id: '40', white: 'Me', whiteElo: 2000, black: 'You', blackElo: 1900, result: '1-0', eco: 'D30', event: 'Club', gameDate: '2026-04-30' },
    database: { id: '3', name: 'White openings', shortName: 'W', isRepertoireWhite: true, isRepertoireBlack: false },
    payload: { moveNumber: 3, isWhiteMove: true, moveSan: 'Nc3', expectedSan: ['Nf3'] },
    workGameId: null,
    ...extra,
  };
}
