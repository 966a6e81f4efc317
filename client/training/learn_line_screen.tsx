import { Alert, Anchor, Button, Group, Loader, Progress, Stack, Text, Title, Tooltip } from '@mantine/core';
import { useQuery } from '@tanstack/react-query';
import { useMemo, useRef, useState, useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate, useParams } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { move_label } from '../chess/move_numbers';
import { training } from '../endpoints/training';
import type { GameHeader } from '../game/game_types';
import { game_title } from '../game/game_title';
import { MoveButtons } from '../game_page/move_buttons';
import { useGameDocument } from '../game_page/use_game_document';
import { results } from '../platform/results';
import { DrillBoard } from './drill_board';
import { build_drill_tree, default_side, fen_at, start_options, type DrillTree, type Side } from './drill_tree';
import { DrillSetupDialog } from './drill_setup_dialog';
import {
  all_seen,
  awaited,
  current_node,
  idle_learn,
  learn_lines,
  learn_resume,
  learn_step,
  line_nodes,
  type LearnEffect,
  type LearnEvent,
  type LearnTimer,
} from './learn_run';
import { answered } from './training_types';
import { record_key } from './use_drill_run';
import { DrillMoves } from './drill_moves';
import { useRunSteps } from './use_run_steps';
import '../game_page/game_page.css';
import './drill.css';

export const HINT_SEEN_KEY = 'qmLearnArrowHintSeen';

const squares_of = (uci: string) => ({ from: uci.slice(0, 2), to: uci.slice(2, 4) });

// "Show me the line": every line of a game walked through with arrows before it is drilled.
export default function LearnLineScreen() {
  const { id = '' } = useParams();
  const { t } = useTranslation();
  const { header, moves } = useGameDocument(id);
  const record = useQuery({ queryKey: record_key(id), queryFn: () => training.record(id) });
  const game = header.data;
  const trees = useMemo(() => {
    if (!game || !moves.data) return null;
    // Nothing is pruned when learning, so both sides walk the same tree.
    const tree = build_drill_tree(moves.data, { side: 'white', start_fen: game.startingFen, cut_after: null, prune: false });
    return { white: tree, black: tree };
  }, [game, moves.data]);

  const title = game ? game_title(game) || t('learn.title') : undefined;
  useScreenTitle(title);
  useBreadcrumbs([{ label: t('screens.training'), to: '/training' }, { label: title ?? '' }]);

  if (header.isError || moves.isError) {
    return (
      <Text p="md" role="alert">
        {t('common.unknownError')}
      </Text>
    );
  }
  if (!game || !trees || record.isPending) return <Loader m="md" />;
  const back = game.databaseId ? `/collections/${game.databaseId}` : '/training';
  if (learn_lines(trees.white).length === 0) {
    return (
      <Stack p="md" gap="sm">
        <Text>{t('training.noMoves')}</Text>
        <Anchor component={Link} to={back}>
          {t('training.backToCollection')}
        </Anchor>
      </Stack>
    );
  }
  return <LearnLine id={id} game={game} trees={trees} saved={record.data?.learnState ?? null} back={back} />;
}

function LearnLine({ id, game, trees, saved, back }: { id: string; game: GameHeader; trees: Record<Side, DrillTree>; saved: unknown; back: string }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const all_lines = useMemo(() => learn_lines(trees.white), [trees]);
  const lines_of: Record<Side, string[][]> = { white: all_lines, black: all_lines };
  const [hint_seen, setHintSeen] = useState(() => window.localStorage.getItem(HINT_SEEN_KEY) === '1');

  const [opening] = useState(() => {
    const side: Side = (saved as { side?: unknown } | null)?.side === 'black' ? 'black' : 'white';
    const resume = learn_resume(saved, lines_of[side], trees[side]);
    return { resume, options: start_options(trees[default_side(game)]) };
  });
  const [dialog, setDialog] = useState<'setup' | 'change' | null>(opening.resume || opening.options.length > 0 ? 'setup' : null);

  const { run, dispatch } = useRunSteps<ReturnType<typeof idle_learn>, LearnTimer, LearnEvent, Exclude<LearnEffect, { type: 'after' }>>(
    () => idle_learn(opening.resume?.side ?? default_side(game), saved !== null),
    (state, event) => {
      const side = event.type === 'start' ? event.side : state.side;
      return learn_step(trees[side], lines_of[side], state, event);
    },
    (effect) => {
      if (effect.type === 'line') void results.line(id, answered(effect.result)).catch(() => undefined);
      else if (effect.type === 'save') void results.learn_session(id, effect.state).catch(() => undefined);
      else {
        window.localStorage.setItem(HINT_SEEN_KEY, '1');
        setHintSeen(true);
      }
    },
  );

  const side = run.side;
  const tree = trees[side];
  const lines = lines_of[side];
  const start = (at: string | null) => {
    setDialog(null);
    dispatch({ type: 'start', side, start: at, resume: null });
  };
  const started = useRef(false);
  // Without a choice to make, the first line starts at once.
  useEffect(() => {
    if (!started.current && dialog === null) start(null);
    started.current = true;
  });

  const wanted = awaited(tree, lines, run);
  const wanted_node = wanted === null ? null : tree.by_id.get(wanted)!;
  const viewing = run.view ?? run.step;
  const current = current_node(lines, { ...run, step: viewing });
  const current_move = current === null ? null : tree.by_id.get(current)!;
  const view = (step: number) => dispatch({ type: 'view', step });
  const [flipped, setFlipped] = useState(false);

  // ←, →, Home and End outside text fields step through the line so far.
  useEffect(() => {
    const keys: Record<string, number> = { ArrowLeft: viewing - 1, ArrowRight: viewing + 1, Home: 0, End: run.step };
    const step = (event: KeyboardEvent) => {
      if (!(event.key in keys) || (event.target as HTMLElement | null)?.closest('input, textarea, [contenteditable="true"]')) return;
      event.preventDefault();
      view(keys[event.key]!);
    };
    window.addEventListener('keydown', step);
    return () => window.removeEventListener('keydown', step);
  });
  const shown = line_nodes(lines, run)
    .slice(0, run.step)
    .map((node) => tree.by_id.get(node)!);
  const seen = run.done.size;
  const everything = all_seen(lines, run);
  const last_line = run.line >= lines.length - 1;
  const start_node = run.start === null ? null : tree.by_id.get(run.start);

  const message = run.finished
    ? t(everything ? 'learn.allSeen' : 'learn.lineFinished')
    : run.last_wrong
      ? t('learn.notThatOne')
      : wanted !== null
        ? hint_seen
          ? null
          : t('learn.followArrow')
        : run.generation > 0
          ? t('learn.opponentMoving')
          : null;

  return (
    <div className="game-screen drill-screen" data-ply={run.step} data-can-move={wanted !== null || undefined} data-line={run.line}>
      <div className="game-body">
        <div className="board-column">
          <DrillBoard
            fen={fen_at(tree, current)}
            orientation={flipped ? (side === 'white' ? 'black' : 'white') : side}
            can_move={wanted !== null && run.view === null && dialog === null}
            last_move={current_move ? [current_move.moveUci.slice(0, 2), current_move.moveUci.slice(2, 4)] : null}
            hint={wanted_node && run.view === null ? squares_of(wanted_node.moveUci) : null}
            on_move={(san) => dispatch({ type: 'move', san })}
          />
          <MoveButtons on_start={() => view(0)} on_previous={() => view(viewing - 1)} on_next={() => view(viewing + 1)} on_end={() => view(run.step)} on_flip={() => setFlipped((value) => !value)} />
          {run.view !== null && (
            <Button size="xs" variant="light" onClick={() => view(run.step)}>
              {t('learn.backToCurrent')}
            </Button>
          )}
        </div>
        <Stack className="moves-column drill-panel" gap="sm">
          <Anchor component={Link} to={back} size="sm">
            {t('common.back')}
          </Anchor>
          <Group gap="sm">
            <Text fw={600} data-testid="learn-line">
              {t('training.lineOf', { current: run.line + 1, total: lines.length })}
            </Text>
            <Tooltip label={`${t('training.youPlay')}: ${t(side === 'white' ? 'gameHeader.white' : 'gameHeader.black')}`}>
              <span className={`learn-side ${side}`} aria-label={`${t('training.youPlay')}: ${t(side === 'white' ? 'gameHeader.white' : 'gameHeader.black')}`} />
            </Tooltip>
            {start_node && (
              <Tooltip label={t('learn.startingAt')}>
                <Text size="sm">{move_label(start_node, 'san')}</Text>
              </Tooltip>
            )}
          </Group>
          <Progress value={lines.length > 0 ? (seen / lines.length) * 100 : 0} aria-hidden />
          <Text size="sm" data-testid="learn-seen">
            {t('learn.linesSeen')}: {seen} / {lines.length}
          </Text>
          <div role="status" aria-live="polite" className="drill-feedback">
            {message && (
              <Alert variant="light" py="xs" color={run.last_wrong && !run.finished ? 'red' : run.finished ? 'green' : 'blue'}>
                {message}
              </Alert>
            )}
          </div>
          {everything && run.finished ? (
            <Stack gap="xs">
              <Text>{t('learn.testYourself')}</Text>
              <Group>
                <Button onClick={() => navigate(`/training/${id}`)}>{t('learn.trainGame')}</Button>
                <Button variant="default" onClick={() => dispatch({ type: 'start-over' })}>
                  {t('training.startOver')}
                </Button>
              </Group>
            </Stack>
          ) : (
            <Group gap="xs">
              <Button size="xs" variant="default" disabled={run.line === 0} onClick={() => dispatch({ type: 'go', line: run.line - 1, save: true })}>
                {t('learn.previousLine')}
              </Button>
              <Button size="xs" variant={run.finished ? 'filled' : 'default'} disabled={last_line} onClick={() => dispatch({ type: 'go', line: run.line + 1, save: true })}>
                {t('learn.nextLine')}
              </Button>
              <Button size="xs" variant="subtle" onClick={() => dispatch({ type: 'go', line: run.line, save: false })}>
                {t('learn.repeatLine')}
              </Button>
              {opening.options.length > 0 && (
                <Button size="xs" variant="subtle" onClick={() => setDialog('change')}>
                  {t('training.changeStart')}
                </Button>
              )}
            </Group>
          )}
          <Stack gap={4}>
            <Title order={4}>{t('training.movesAndComments')}</Title>
            {shown.length === 0 ? (
              <Text size="sm" c="dimmed">
                {game.startingComment ?? t('learn.commentsAppear')}
              </Text>
            ) : (
              <div className="drill-notation" data-testid="learn-notation">
                <DrillMoves moves={shown} at={viewing} on_go={view} />
              </div>
            )}
          </Stack>
        </Stack>
      </div>
      {dialog !== null && (
        <DrillSetupDialog
          learn
          resume={dialog === 'setup' && opening.resume ? { done: opening.resume.done.length, total: lines_of[opening.resume.side].length } : null}
          options={start_options(tree).map((option) => tree.by_id.get(option)!)}
          changing={dialog === 'change'}
          preselected={dialog === 'change' ? run.start : null}
          on_start={start}
          on_resume={() => {
            const resume = opening.resume!;
            setDialog(null);
            dispatch({ type: 'start', side: resume.side, start: resume.start, resume });
          }}
          on_cancel={() => (dialog === 'change' ? setDialog(null) : navigate(back))}
        />
      )}
    </div>
  );
}
