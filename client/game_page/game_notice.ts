import { notify } from '../app/frame/notices';

// What a notice of the game page is about: a newer notice of the same kind replaces the older.
export type GameNoticeKind = 'edit' | 'merge' | 'drawings' | 'board' | 'pgn' | 'clocks' | 'tabs';

export function game_notice(kind: GameNoticeKind, message: string, tone: 'info' | 'error' = 'info', ms?: number): void {
  notify(`game-${kind}`, { message, tone, ms });
}

export const failure_text = (error: unknown) => (error instanceof Error ? error.message : String(error));
