import { describe, expect, test } from 'vitest';
import { play_san } from '../../chess/board_moves';
import { START_FEN } from '../../chess/position_key';
import { time_left } from './game_clock';
import type { PracticePosition } from './practice_catalogue';
import { current_fen, engine_answer, engine_failed, engine_retried, flag_check, new_game, resign, user_moved, type PracticeGame } from './practice_game';
import { time_control } from './practice_settings';

const KP_DRAW: PracticePosition = { id: 'kp_draw-1', theme: 'kp_draw', category: 'pawns', level: 2, goal: 'draw', fen: '8/4k3/8/4K3/4P3/8/8/8 w - - 0 1', side: 'b', n: 1 };
const position_game = () => new_game({ kind: 'position', position: KP_DRAW, level: 8 }, 0);
const full_game = (key = '3+2') => new_game({ kind: 'full', control: time_control(key), level: 4, user: 'w' }, 0);
const san = (game: PracticeGame, move: string) => play_san(current_fen(game), move)!;

describe('the engine\'s answers', () => {
  test('played only in the position asked about, and only when legal', () => {
    const game = position_game();
    const moved = engine_answer(game, KP_DRAW.fen, 'e5d5', 10);
    expect(moved.sans).toEqual(['Kd5']);
    expect(moved.last_move).toEqual(['e5', 'd5']);
    // A late answer about the start position changes nothing once the game moved on.
    expect(engine_answer(moved, KP_DRAW.fen, 'e5f5', 20)).toBe(moved);
    expect(engine_answer(resign(moved, 20), current_fen(moved), 'e7e8', 30).sans).toEqual(['Kd5']);
  });

  test.each([
    ['an illegal move', 'e5e6'],
    ['no move at all', null],
  ])('%s stops the game for a retry, clocks held', (_what, uci) => {
    let game = user_moved(full_game(), san(full_game(), 'e4'), 1_000);
    game = engine_answer(game, current_fen(game), uci, 3_000);
    expect(game).toMatchObject({ engine_failed: true, end: null, sans: ['e4'] });
    expect(time_left(game.clocks!, 'b', 60_000)).toBe(178_000);
    expect(user_moved(game, san(game, 'e5'), 4_000).sans).toEqual(['e4']);
    const again = engine_retried(game, 50_000);
    expect(again.engine_failed).toBe(false);
    expect(time_left(again.clocks!, 'b', 51_000)).toBe(177_000);
  });

  test('a failure reported after the game moved on is not the game\'s', () => {
    const game = user_moved(full_game(), san(full_game(), 'e4'), 1_000);
    expect(engine_failed(game, START_FEN, 2_000)).toBe(game);
  });
});

describe('the user\'s moves and the clocks', () => {
  test('only on the user\'s turn; the mover gains the increment', () => {
    const game = position_game();
    expect(user_moved(game, san(game, 'Kd5'), 5)).toBe(game);
    const full = user_moved(full_game(), san(full_game(), 'e4'), 1_500);
    expect(time_left(full.clocks!, 'w', 9_999)).toBe(180_500);
  });

  test('a flag ends the game, also for a move made too late, and a game by the rules stops the clocks', () => {
    const game = full_game('1+0');
    expect(flag_check(game, 59_999)).toBe(game);
    expect(flag_check(game, 60_000).end).toEqual({ result: '0-1', reason: 'flag' });
    expect(user_moved(game, san(game, 'e4'), 61_000)).toMatchObject({ sans: [], end: { result: '0-1', reason: 'flag' } });

    let mated = full_game();
    for (const [move, at] of [['f3', 1_000], ['e5', 2_000], ['g4', 3_000]] as const) mated = move === 'e5' ? engine_answer(mated, current_fen(mated), 'e7e5', at) : user_moved(mated, san(mated, move), at);
    mated = engine_answer(mated, current_fen(mated), 'd8h4', 4_000);
    expect(mated.end).toEqual({ result: '0-1', reason: 'checkmate' });
    expect(mated.clocks!.running).toBe(false);
    expect(flag_check(mated, 1_000_000)).toBe(mated);
  });

  test('resigning loses for the user, once', () => {
    const game = resign(position_game(), 1);
    expect(game.end).toEqual({ result: '1-0', reason: 'resign' });
    expect(resign(game, 2)).toBe(game);
  });
});
