import { Alert, Group, Loader, Stack, Text } from '@mantine/core';
import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import type { ExerciseCategory } from '../endpoints/collections';
import { game_document } from '../endpoints/game_document';
import { board_shapes } from '../game/board_overlay';
import type { GameHeader } from '../game/game_types';
import { header_key, moves_key, useGameDocument } from '../game_page/use_game_document';
import type { AttemptResult } from './training_types';
import { DrillBoard } from './drill_board';
import { ask_forces_mate } from './exercise_mate_ask';
import type { TryOutcome } from './exercise_results';
import { ExerciseEngine } from './exercise_engine';
import { KeysHint, OwnMoveButton, SolutionButtons, SolutionMoves, step_view, view_fen, view_node, type SolutionReview } from './exercise_solution';
import { after_move, attempt_of, exercise_line, first_try, judge, reply, solver_to_move, type ExerciseLine, type ExerciseTry } from './exercise_solve';
import { useSolutionKeys } from './exercise_keys';

const REPLY_MS = 300;
const CORRECT_MS = 400;
const TEST_NEXT_OK_MS = 700;
const TEST_NEXT_KO_MS = 5000;

const squares_of = (uci: string): [string, string] => [uci.slice(0, 2), uci.slice(2, 4)];
const arrow_of = (uci: string) => ({ from: uci.slice(0, 2), to: uci.slice(2, 4) });

export interface TryButtons {
  // "Next exercise" or "See the summary"; absent in a single-exercise session.
  next: { label: string; go: () => void } | null;
  // Absent while a test's summary shows a solution.
  repeat: (() => void) | null;
  // Back to the collection, or to the test's summary.
  back: { label: string; go: () => void } | null;
  analyse: (review: SolutionReview, game: GameHeader, line: ExerciseLine) => void;
  edit: ((review: SolutionReview) => void) | null;
}

export interface ExerciseTryProps {
  game_id: string;
  category: ExerciseCategory;
  test: boolean;
  // A test's summary opens an exercise's solution without a try.
  view_only: boolean;
  restore: SolutionReview | null;
  next_id: string | null;
  buttons: TryButtons;
  header: (game: GameHeader, line: ExerciseLine) => ReactNode;
  on_end: (outcome: TryOutcome, attempt: AttemptResult) => void;
  on_skip: () => void;
}

// One exercise: loaded, then solved or failed, then its solution.
export function ExerciseTryView(props: ExerciseTryProps) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const { header, moves } = useGameDocument(props.game_id);
  const game = header.data;
  const line = useMemo(() => (game && moves.data ? exercise_line(game.startingFen, moves.data) : null), [game, moves.data]);

  // The next exercise's data are fetched ahead.
  const { next_id } = props;
  useEffect(() => {
    if (!next_id) return;
    void client.prefetchQuery({ queryKey: header_key(next_id), queryFn: () => game_document.header(next_id) });
    void client.prefetchQuery({ queryKey: moves_key(next_id), queryFn: () => game_document.moves(next_id) });
  }, [client, next_id]);

  const empty = line !== null && line.moves.length === 0;
  const { on_skip } = props;
  useEffect(() => {
    if (empty) on_skip();
  }, [empty, on_skip]);

  if (header.isError || moves.isError) {
    return (
      <Text p="md" role="alert">
        {t('common.unknownError')}
      </Text>
    );
  }
  if (!game || !line || empty) return <Loader m="md" data-state="loading" />;
  return <Solving {...props} game={game} line={line} />;
}

function Solving({ game, line, category, test, view_only, restore, buttons, header, on_end }: ExerciseTryProps & { game: GameHeader; line: ExerciseLine }) {
  const { t } = useTranslation();
  const [attempt, setAttempt] = useState<ExerciseTry>(first_try);
  const [busy, setBusy] = useState(false);
  const [flash, setFlash] = useState(false);
  const [review, setReview] = useState<SolutionReview | null>(restore ?? (view_only ? { ok: true, failIdx: null, viewIdx: 0, feedback: '', played: null, own: false } : null));
  const ended = useRef(restore !== null || view_only);
  const alive = useRef(true);
  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
    };
  }, []);

  // The other side's moves come by themselves.
  useEffect(() => {
    if (attempt.status !== 'playing' || solver_to_move(attempt.step)) return;
    const timer = setTimeout(() => setAttempt((now) => reply(line, now)), REPLY_MS);
    return () => clearTimeout(timer);
  }, [attempt, line]);

  useEffect(() => {
    if (!flash) return;
    const timer = setTimeout(() => setFlash(false), CORRECT_MS);
    return () => clearTimeout(timer);
  }, [flash]);

  // Every end is recorded once; then its solution, or in a test the next exercise.
  useEffect(() => {
    if (attempt.status === 'playing' || ended.current) return;
    ended.current = true;
    const failed = attempt.status === 'failed';
    const expected = failed ? line.moves[attempt.step]!.moveSan : null;
    on_end(
      { gameId: game.id, white: game.white, black: game.black, success: !failed, failedAtSan: expected, userPlayedSan: failed ? (attempt.played?.san ?? null) : null },
      attempt_of(attempt),
    );
    if (test) return;
    const feedback = failed
      ? t('endgames.wrong', { played: attempt.played?.san ?? '?', expected })
      : attempt.ending === 'alternative'
        ? t('endgames.alternative', { move: attempt.played!.san })
        : t('endgames.solved');
    const own = attempt.ending === 'alternative' || attempt.ending === 'mate';
    setReview({ ok: !failed, failIdx: failed ? attempt.step : null, viewIdx: failed ? attempt.step : line.moves.length, feedback, played: own ? attempt.played : null, own });
  }, [attempt, game, line, test, on_end, t]);

  const test_next = test && attempt.status !== 'playing' && !view_only;
  const go_next = buttons.next?.go;
  useEffect(() => {
    if (!test_next || !go_next) return;
    const timer = setTimeout(go_next, attempt.status === 'solved' ? TEST_NEXT_OK_MS : TEST_NEXT_KO_MS);
    return () => clearTimeout(timer);
  }, [test_next, go_next, attempt.status]);

  function move(san: string) {
    const verdict = judge(line, category, attempt.step, san);
    if (verdict.kind === 'correct') setFlash(true);
    if (verdict.kind !== 'check-mate') {
      setAttempt(after_move(line, attempt, san, verdict));
      return;
    }
    setBusy(true);
    const before = attempt;
    void ask_forces_mate(verdict.fen, verdict.moves).then((forces) => {
      if (!alive.current) return;
      setBusy(false);
      setAttempt(after_move(line, before, san, verdict, forces));
    });
  }

  const state = review ? (review.ok ? 'feedback-ok' : 'feedback-ko') : test_next ? 'test-next' : 'playing';
  const can_move = state === 'playing' && attempt.status === 'playing' && solver_to_move(attempt.step) && !busy;
  const last = attempt.step > 0 ? line.moves[attempt.step - 1]! : null;
  const missed = attempt.status === 'failed' ? line.moves[attempt.step]! : null;

  return (
    <div className="game-screen drill-screen exercise-screen" data-state={state} data-can-move={can_move || undefined} data-ply={attempt.step}>
      <div className="game-body">
        {review ? (
          <SolutionView line={line} game={game} review={review} setReview={setReview} buttons={buttons} header={header} />
        ) : (
          <>
            <div className="board-column">
              <DrillBoard
                fen={line.fens[attempt.step]!}
                orientation={line.solver}
                can_move={can_move}
                last_move={last ? squares_of(last.moveUci) : null}
                hint={test_next && missed ? arrow_of(missed.moveUci) : null}
                on_move={move}
              />
            </div>
            <Stack className="moves-column drill-panel" gap="sm">
              {header(game, line)}
              <div role="status" aria-live="polite" className="drill-feedback">
                {flash && !test && (
                  <Alert variant="light" py="xs" color="green">
                    {t('endgames.correct')}
                  </Alert>
                )}
              </div>
              {game.startingComment && <Text size="sm">{game.startingComment}</Text>}
            </Stack>
          </>
        )}
      </div>
    </div>
  );
}

function SolutionView({ line, game, review, setReview, buttons, header }: { line: ExerciseLine; game: GameHeader; review: SolutionReview; setReview: (review: SolutionReview) => void; buttons: TryButtons; header: ExerciseTryProps['header'] }) {
  const { t } = useTranslation();
  const node = view_node(line, review);
  const fen = view_fen(line, review);
  const shapes = useMemo(() => board_shapes(node), [node]);
  const expected = review.failIdx !== null && review.viewIdx === review.failIdx && !review.own ? line.moves[review.failIdx]! : null;
  const go = (to: number) => setReview(step_view(line, review, to));
  useSolutionKeys((key) => {
    if (key === 'previous') go(review.viewIdx - 1);
    else if (key === 'next') go(review.viewIdx + 1);
    else if (key === 'start') go(0);
    else if (key === 'end') go(line.moves.length);
    else buttons.next?.go();
  });
  const list = [
    { label: t('endgames.analyse'), on_click: () => buttons.analyse(review, game, line) },
    ...(buttons.repeat ? [{ label: t('endgames.repeat'), on_click: buttons.repeat }] : []),
    ...(buttons.edit ? [{ label: t('endgames.edit'), on_click: () => buttons.edit!(review) }] : []),
    ...(buttons.back ? [{ label: buttons.back.label, on_click: buttons.back.go }] : []),
    ...(buttons.next ? [{ label: buttons.next.label, on_click: buttons.next.go, primary: true }] : []),
  ];
  return (
    <ExerciseEngine fen={fen} orientation={line.solver}>
      {(engine) => (
        <>
          <div className="board-column">
            <DrillBoard
              fen={fen}
              orientation={line.solver}
              can_move={false}
              last_move={node ? squares_of(node.moveUci) : null}
              hint={expected ? arrow_of(expected.moveUci) : null}
              shapes={shapes}
              on_move={() => undefined}
            >
              {engine.arrows}
            </DrillBoard>
          </div>
          <Stack className="moves-column drill-panel" gap="sm">
            {header(game, line)}
            {review.feedback && (
              <Alert variant="light" color={review.ok ? 'green' : 'red'} role="status">
                {review.feedback}
              </Alert>
            )}
            <Group gap="xs">
              {engine.switch}
              <OwnMoveButton review={review} on_show={() => setReview({ ...review, own: true })} />
            </Group>
            {engine.strip}
            <SolutionMoves line={line} at={review.own ? null : review.viewIdx} on_go={go} start_comment={game.startingComment} />
            <KeysHint />
            <SolutionButtons buttons={list} />
          </Stack>
        </>
      )}
    </ExerciseEngine>
  );
}
