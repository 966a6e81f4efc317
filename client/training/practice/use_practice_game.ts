import { useCallback, useEffect, useRef, useState } from 'react';
import { play_squares, type PlayedMove } from '../../chess/board_moves';
import { START_FEN } from '../../chess/position_key';
import { engine_opponent, type EngineOpponent } from '../../engine/engine_opponent';
import { clocks_after_move, flagged, start_clocks, stop_clocks, time_left, type Clocks } from './game_clock';
import { end_by_rules, out_of_time, resigned, type GameEnd } from './game_rules';
import type { PracticePosition, Side } from './practice_catalogue';
import { engine_level, engine_think_ms, type TimeControl } from './practice_settings';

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

const TICK_MS = 100;
export const now = () => performance.now();
const turn_of = (fen: string): Side => (fen.split(' ')[1] === 'b' ? 'b' : 'w');

function new_game(setup: GameSetup): PracticeGame {
  const start_fen = setup.kind === 'position' ? setup.position.fen : START_FEN;
  const user = setup.kind === 'position' ? setup.position.side : setup.user;
  return {
    setup,
    user,
    start_fen,
    fens: [start_fen],
    sans: [],
    last_move: null,
    clocks: setup.kind === 'full' ? start_clocks(setup.control.initial * 1000, 'w', now()) : null,
    end: null,
    engine_failed: false,
  };
}

function finish(game: PracticeGame, end: GameEnd): PracticeGame {
  return { ...game, end, clocks: game.clocks && stop_clocks(game.clocks, now()) };
}

// One move by either side, with its clock and whatever end it brings.
function with_move(game: PracticeGame, move: PlayedMove): PracticeGame {
  const at = now();
  const fen = game.fens[game.fens.length - 1]!;
  // A move made after the flag fell does not count.
  const late = game.clocks && flagged(game.clocks, at);
  if (late) return finish(game, out_of_time(late, fen));
  const increment = game.setup.kind === 'full' ? game.setup.control.increment * 1000 : 0;
  const next: PracticeGame = {
    ...game,
    fens: [...game.fens, move.fen_after],
    sans: [...game.sans, move.san],
    last_move: [move.uci.slice(0, 2), move.uci.slice(2, 4)],
    clocks: game.clocks && clocks_after_move(game.clocks, at, increment),
  };
  const end = end_by_rules(next.fens);
  return end ? finish(next, end) : next;
}

export const current_fen = (game: PracticeGame): string => game.fens[game.fens.length - 1]!;
const playing = (game: PracticeGame | null): game is PracticeGame => game !== null && game.end === null && !game.engine_failed;

// A game against the engine, and the engine itself: created with the screen so it is ready before the first game.
export function usePracticeGame() {
  const [engine, setEngine] = useState<EngineOpponent | null>(null);
  const [engine_ready, setEngineReady] = useState(false);
  const [engine_generation, setEngineGeneration] = useState(0);
  const [game, setGame] = useState<PracticeGame | null>(null);
  const [, setTick] = useState(0);
  const latest = useRef(game);
  latest.current = game;

  useEffect(() => {
    const opponent = engine_opponent();
    setEngine(opponent);
    setEngineReady(false);
    opponent.ready.then(() => setEngineReady(true), () => undefined);
    return () => opponent.close();
  }, [engine_generation]);

  // The engine moves on its turn: one question at a time, its answer played only in the position asked about.
  const fen = game && current_fen(game);
  const engine_turn = playing(game) && fen !== null && turn_of(fen) !== game.user;
  useEffect(() => {
    const asked = latest.current;
    if (!engine || !engine_turn || !asked || !fen) return;
    const level = engine_level(asked.setup.level);
    const side = turn_of(fen);
    const movetimeMs = engine_think_ms(level, asked.clocks ? time_left(asked.clocks, side, now()) : null);
    // Set once the question no longer stands: the game moved on, ended or was left.
    let dropped = false;
    const fail = () => setGame((g) => (g && playing(g) && current_fen(g) === fen ? { ...g, engine_failed: true, clocks: g.clocks && stop_clocks(g.clocks, now()) } : g));
    engine.getMove(fen, { skill: level.skill, movetimeMs }).then(
      (uci) => {
        if (dropped) return;
        const move = uci ? play_squares(fen, uci.slice(0, 2), uci.slice(2, 4), uci.slice(4, 5) || null) : null;
        if (!move) return fail();
        setGame((g) => (g && playing(g) && current_fen(g) === fen ? with_move(g, move) : g));
      },
      () => {
        if (!dropped) fail();
      },
    );
    return () => {
      dropped = true;
      engine.stop();
    };
  }, [engine, engine_turn, fen]);

  // The clock of the side to move runs; a flag ends the game.
  const running = game?.clocks?.running === true;
  useEffect(() => {
    if (!running) return;
    const timer = setInterval(() => {
      const g = latest.current;
      const side = g?.clocks && flagged(g.clocks, now());
      if (g && side) setGame(finish(g, out_of_time(side, current_fen(g))));
      else setTick((n) => n + 1);
    }, TICK_MS);
    return () => clearInterval(timer);
  }, [running]);

  const start = useCallback((setup: GameSetup) => setGame(new_game(setup)), []);
  const leave = useCallback(() => setGame(null), []);
  const user_move = useCallback((move: PlayedMove) => {
    const g = latest.current;
    if (!g || !playing(g) || turn_of(current_fen(g)) !== g.user) return;
    setGame(with_move(g, move));
  }, []);
  const resign = useCallback(() => {
    const g = latest.current;
    if (g && playing(g)) setGame(finish(g, resigned(g.user)));
  }, []);
  // A new engine, and the clocks go on from where they stopped.
  const retry_engine = useCallback(() => {
    const g = latest.current;
    if (!g?.engine_failed) return;
    setEngineGeneration((n) => n + 1);
    setGame({ ...g, engine_failed: false, clocks: g.clocks && { ...g.clocks, since: now(), running: true } });
  }, []);

  return { game, engine_ready, start, leave, user_move, resign, retry_engine };
}
