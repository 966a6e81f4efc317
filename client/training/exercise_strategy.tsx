import { Alert, Button, Group, Loader, Stack, Text } from '@mantine/core';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { board_shapes } from '../game/board_overlay';
import type { GameHeader } from '../game/game_types';
import { useGameDocument } from '../game_page/use_game_document';
import { MoveButtons } from '../game_page/move_buttons';
import { DrillBoard } from './drill_board';
import type { ExerciseTryProps } from './exercise_try';
import { SolutionButtons, SolutionMoves, type SolutionReview } from './exercise_solution';
import { exercise_line, type ExerciseLine } from './exercise_solve';
import { moves_match } from './moves_match';

const TEST_NEXT_OK_MS = 600;
const TEST_NEXT_KO_MS = 5000;

const arrow_of = (uci: string) => ({ from: uci.slice(0, 2), to: uci.slice(2, 4) });

// A strategy exercise: think, maybe play the first move, see the plan, and say whether one knew it.
export function StrategyTryView(props: ExerciseTryProps) {
  const { t } = useTranslation();
  const { header, moves } = useGameDocument(props.game_id);
  const game = header.data;
  const line = useMemo(() => (game && moves.data ? exercise_line(game.startingFen, moves.data) : null), [game, moves.data]);
  if (header.isError || moves.isError) {
    return (
      <Text p="md" role="alert">
        {t('common.unknownError')}
      </Text>
    );
  }
  if (!game || !line) return <Loader m="md" data-state="loading" />;
  return <Strategy {...props} game={game} line={line} />;
}

function Strategy({ game, line, test, view_only, restore, buttons, header, on_end }: ExerciseTryProps & { game: GameHeader; line: ExerciseLine }) {
  const { t } = useTranslation();
  const [view, setView] = useState<number | null>(restore ? restore.viewIdx : view_only ? 0 : null);
  const [feedback, setFeedback] = useState<{ ok: boolean; text: string } | null>(restore ? { ok: restore.ok, text: restore.feedback } : null);
  const [answered, setAnswered] = useState<boolean | null>(null);
  const [test_wrong, setTestWrong] = useState(false);
  const [flipped, setFlipped] = useState(false);
  const recorded = useRef(false);
  const first = line.moves[0] ?? null;
  // A PGN comment ahead of the first move arrives as the game's opening comment.
  const go_next = buttons.next?.go;

  function record(success: boolean) {
    if (recorded.current) return;
    recorded.current = true;
    on_end(
      { gameId: game.id, white: game.white, black: game.black, success, failedAtSan: null, userPlayedSan: null },
      { success, correctMoves: success ? 1 : 0, wrongMoves: success ? 0 : 1 },
    );
  }

  const [test_done, setTestDone] = useState<boolean | null>(null);
  useEffect(() => {
    if (test_done === null || !go_next) return;
    const timer = setTimeout(go_next, test_done ? TEST_NEXT_OK_MS : TEST_NEXT_KO_MS);
    return () => clearTimeout(timer);
  }, [test_done, go_next]);

  function move(san: string) {
    if (!first) return;
    const ok = moves_match(san, first.moveSan);
    if (test) {
      record(ok);
      setTestWrong(!ok);
      setTestDone(ok);
      return;
    }
    setFeedback({ ok, text: ok ? t('endgames.correct') : t('endgames.wrong', { played: san, expected: first.moveSan }) });
    setView(ok ? 1 : 0);
  }

  function answer(knew: boolean) {
    record(knew);
    if (go_next) go_next();
    else setAnswered(knew);
  }

  const revealed = view !== null;
  const at = view ?? 0;
  const node = at > 0 ? line.moves[at - 1]! : null;
  const shapes = useMemo(() => board_shapes(node), [node]);
  const state = revealed ? 'revealed' : test_done !== null ? 'test-next' : 'thinking';
  const review = (): SolutionReview => ({ ok: feedback?.ok ?? true, failIdx: null, viewIdx: at, feedback: feedback?.text ?? '', played: null, own: false });
  const step = (to: number) => setView(Math.min(line.moves.length, Math.max(0, to)));

  return (
    <div className="game-screen drill-screen exercise-screen" data-state={state} data-can-move={(!revealed && test_done === null && first !== null) || undefined}>
      <div className="game-body">
        <div className="board-column">
          <DrillBoard
            fen={line.fens[at]!}
            orientation={flipped === (line.solver === 'white') ? 'black' : 'white'}
            can_move={!revealed && test_done === null && first !== null}
            last_move={node ? [node.moveUci.slice(0, 2), node.moveUci.slice(2, 4)] : null}
            hint={test_wrong && first ? arrow_of(first.moveUci) : null}
            shapes={revealed ? shapes : undefined}
            on_move={move}
          />
          {revealed && <MoveButtons on_start={() => step(0)} on_previous={() => step(at - 1)} on_next={() => step(at + 1)} on_end={() => step(line.moves.length)} on_flip={() => setFlipped((now) => !now)} />}
        </div>
        <Stack className="moves-column drill-panel" gap="sm">
          {header(game, line)}
          {feedback && (
            <Alert variant="light" color={feedback.ok ? 'green' : 'red'} role="status">
              {feedback.text}
            </Alert>
          )}
          {!revealed ? (
            <>
              <Text fw={600}>{t('endgames.hint')}</Text>
              <Text size="sm">{first?.commentBefore || game.startingComment || t('endgames.noHint')}</Text>
              <Text size="sm">{t('endgames.playOrReveal')}</Text>
              <Group gap="xs">
                {!test && (
                  <Button disabled={first === null} onClick={() => setView(0)}>
                    {t('endgames.reveal')}
                  </Button>
                )}
                {test && (
                  <Button variant="default" disabled={test_done !== null} onClick={() => (record(false), go_next?.())}>
                    {t('endgames.dontKnow')}
                  </Button>
                )}
              </Group>
              {first === null && <Text size="sm">{t('endgames.noMainLine')}</Text>}
            </>
          ) : (
            <>
              <SolutionMoves line={line} at={at} on_go={step} start_comment={game.startingComment} />
              {!view_only && answered === null && !recorded.current && (
                <Stack gap="xs">
                  <Text fw={600}>{t('endgames.didYouKnow')}</Text>
                  <Group gap="xs">
                    <Button color="green" onClick={() => answer(true)}>
                      {t('endgames.knewIt')}
                    </Button>
                    <Button color="red" variant="light" onClick={() => answer(false)}>
                      {t('endgames.didntKnow')}
                    </Button>
                  </Group>
                </Stack>
              )}
              {answered !== null && <Text>{t(answered ? 'endgames.knewIt' : 'endgames.didntKnow')}</Text>}
              <SolutionButtons
                buttons={[
                  { label: t('endgames.analyse'), on_click: () => buttons.analyse(review(), game, line) },
                  ...(buttons.edit ? [{ label: t('endgames.edit'), on_click: () => buttons.edit!(review()) }] : []),
                  ...(buttons.back ? [{ label: buttons.back.label, on_click: buttons.back.go }] : []),
                ]}
              />
            </>
          )}
        </Stack>
      </div>
    </div>
  );
}
