import { play_squares, type PlayedMove } from '../../chess/board_moves';
import { START_FEN } from '../../chess/position_key';
import { clocks_after_move, flagged, start_clocks, stop_clocks, type Clocks } from './game_clock';
import { end_by_rules, out_of_time, resigned, type GameEnd } from './game_rules';
import type { PracticePosition, Side } from './practice_catalogue';
import type { TimeControl } from './practice_settings';

export type GameSetup = { kind: 'position'; position: PracticePosition; level: number } | { kind: 'full'; control: TimeControl; level: number; user: Side };

export interface PracticeGame {
  setup: GameSetup;
  user: Side;
  start_fen: string;
  fens: string[];
  sans: string[];
  last_move: [string, string] | null;
  clocks: Clocks | null;
  end: GameEnd | null;
  // The engine gave no move: the clocks wait until it is tried again.
  engine_failed: boolean;
}

export const turn_of = (fen: string): Side => (fen.split(' ')[1] === 'b' ? 'b' : 'w');

export function new_game(setup: GameSetup, now: number): PracticeGame {
  const start_fen = setup.kind === 'position' ? setup.position.fen : START_FEN;
  const user = setup.kind === 'position' ? setup.position.side : setup.user;
  return {
    setup,
    user,
    start_fen,
    fens: [start_fen],
    sans: [],
    last_move: null,
    clocks: setup.kind === 'full' ? start_clocks(setup.control.initial * 1000, 'w', now) : null,
    end: null,
    engine_failed: false,
  };
}

function finish(game: PracticeGame, end: GameEnd, now: number): PracticeGame {
  return { ...game, end, clocks: game.clocks && stop_clocks(game.clocks, now) };
}

// One move by either side, with its clock and whatever end it brings.
function with_move(game: PracticeGame, move: PlayedMove, at: number): PracticeGame {
  const fen = game.fens[game.fens.length - 1]!;
  // A move made after the flag fell does not count.
  const late = game.clocks && flagged(game.clocks, at);
  if (late) return finish(game, out_of_time(late, fen), at);
  const increment = game.setup.kind === 'full' ? game.setup.control.increment * 1000 : 0;
  const next: PracticeGame = {
    ...game,
    fens: [...game.fens, move.fen_after],
    sans: [...game.sans, move.san],
    last_move: [move.uci.slice(0, 2), move.uci.slice(2, 4)],
    clocks: game.clocks && clocks_after_move(game.clocks, at, increment),
  };
  const end = end_by_rules(next.fens);
  return end ? finish(next, end, at) : next;
}

export const current_fen = (game: PracticeGame): string => game.fens[game.fens.length - 1]!;
export const playing = (game: PracticeGame | null): game is PracticeGame => game !== null && game.end === null && !game.engine_failed;

// The engine's answer to the question it was asked in `fen`: played only there and only when legal; no
// move where one is due is the engine failing.
export function engine_answer(game: PracticeGame, fen: string, uci: string | null, at: number): PracticeGame {
  if (!playing(game) || current_fen(game) !== fen) return game;
  const move = uci ? play_squares(fen, uci.slice(0, 2), uci.slice(2, 4), uci.slice(4, 5) || null) : null;
  return move ? with_move(game, move, at) : engine_failed(game, fen, at);
}

export function engine_failed(game: PracticeGame, fen: string, at: number): PracticeGame {
  if (!playing(game) || current_fen(game) !== fen) return game;
  return { ...game, engine_failed: true, clocks: game.clocks && stop_clocks(game.clocks, at) };
}

export function user_moved(game: PracticeGame, move: PlayedMove, at: number): PracticeGame {
  return playing(game) && turn_of(current_fen(game)) === game.user ? with_move(game, move, at) : game;
}

export const resign = (game: PracticeGame, at: number): PracticeGame => (playing(game) ? finish(game, resigned(game.user), at) : game);

// A side whose time ran out loses (or draws) now.
export function flag_check(game: PracticeGame, at: number): PracticeGame {
  const side = game.clocks && flagged(game.clocks, at);
  return side && playing(game) ? finish(game, out_of_time(side, current_fen(game)), at) : game;
}

// A new engine is asked again, and the clocks go on from where they stopped.
export const engine_retried = (game: PracticeGame, at: number): PracticeGame =>
  game.engine_failed ? { ...game, engine_failed: false, clocks: game.clocks && { ...game.clocks, since: at, running: true } } : game;
