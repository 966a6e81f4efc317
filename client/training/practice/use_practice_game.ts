import { useCallback, useEffect, useRef, useState } from 'react';
import type { PlayedMove } from '../../chess/board_moves';
import { engine_opponent, type EngineOpponent } from '../../engine/engine_opponent';
import { time_left } from './game_clock';
import { current_fen, engine_answer, engine_failed, engine_retried, flag_check, new_game, playing, resign, turn_of, user_moved, type GameSetup, type PracticeGame } from './practice_game';
import { engine_level, engine_think_ms } from './practice_settings';

const TICK_MS = 100;
export const now = () => performance.now();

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

  // The engine moves on its turn, one question at a time.
  const fen = game && current_fen(game);
  const engine_turn = game !== null && playing(game) && fen !== null && turn_of(fen) !== game.user;
  useEffect(() => {
    const asked = latest.current;
    if (!engine || !engine_turn || !asked || !fen) return;
    const level = engine_level(asked.setup.level);
    const movetimeMs = engine_think_ms(level, asked.clocks ? time_left(asked.clocks, turn_of(fen), now()) : null);
    // Set once the question no longer stands: the game moved on, ended or was left.
    let dropped = false;
    engine.getMove(fen, { skill: level.skill, movetimeMs }).then(
      (uci) => !dropped && setGame((g) => g && engine_answer(g, fen, uci, now())),
      () => !dropped && setGame((g) => g && engine_failed(g, fen, now())),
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
      setGame((g) => g && flag_check(g, now()));
      setTick((n) => n + 1);
    }, TICK_MS);
    return () => clearInterval(timer);
  }, [running]);

  const update = (change: (game: PracticeGame, at: number) => PracticeGame) => setGame((g) => g && change(g, now()));
  const start = useCallback((setup: GameSetup) => setGame(new_game(setup, now())), []);
  const leave = useCallback(() => setGame(null), []);
  const user_move = useCallback((move: PlayedMove) => update((g, at) => user_moved(g, move, at)), []);
  const resign_game = useCallback(() => update(resign), []);
  const retry_engine = useCallback(() => {
    if (!latest.current?.engine_failed) return;
    setEngineGeneration((n) => n + 1);
    update(engine_retried);
  }, []);

  return { game, engine_ready, start, leave, user_move, resign: resign_game, retry_engine };
}
