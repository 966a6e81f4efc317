import { Anchor, Badge, Group, Loader, Stack, Text } from '@mantine/core';
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate, useParams, useSearchParams } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { games } from '../endpoints/games';
import { repertoire_tasks } from '../endpoints/repertoire_tasks';
import { training } from '../endpoints/training';
import type { GameHeader, MoveNode } from '../game/game_types';
import { game_title } from '../game/game_title';
import { useGameDocument } from '../game_page/use_game_document';
import { usePreferences } from '../preferences/preferences_context';
import { DrillBoard } from './drill_board';
import { resume_point } from './drill_resume';
import { both_sides, build_drill_tree, default_side, fen_at, model_cut, path_to, review_leaf_set, start_options, type DrillTree, type Side } from './drill_tree';
import { DrillSetupDialog } from './drill_setup_dialog';
import { DrillSidePanel } from './drill_side_panel';
import { DrillSummaryDialog } from './drill_summary_dialog';
import { next_due_route } from './next_due_route';
import { next_game } from './next_game';
import { take_marker, write_marker } from './saved_run_marker';
import { record_key, useDrillRun } from './use_drill_run';
import { refresh_tasks, useTask } from './use_tasks';
import { TRAINING_KEYS, useTrainingMap } from './use_training';
import '../game_page/game_page.css';
import './drill.css';

const squares_of = (uci: string): [string, string] => [uci.slice(0, 2), uci.slice(2, 4)];
const TASKS = '/repertoire';

// A review drills the lines a repertoire task lists as failed.
interface Review {
  task_id: string;
  failed: string[] | null;
}

function zone_route(game: GameHeader): string {
  if (game.isRepertoireWhite && !game.isRepertoireBlack) return '/training/zones/white';
  if (game.isRepertoireBlack && !game.isRepertoireWhite) return '/training/zones/black';
  if (game.isModel) return '/training/zones/models';
  return '/training';
}

// The line drill: every line of a repertoire or model game played once per run, the program answering.
export default function LineDrillScreen() {
  const { id = '' } = useParams();
  const { t } = useTranslation();
  const { header, moves } = useGameDocument(id);
  const review_id = useSearchParams()[0].get('review');
  const task = useTask(review_id);
  const record = useQuery({ queryKey: record_key(id), queryFn: () => training.record(id) });
  const [preferences] = usePreferences();
  const game = header.data;

  const trees = useMemo(() => {
    if (!game || !moves.data) return null;
    const build = (side: Side) =>
      build_drill_tree(moves.data, { side, start_fen: game.startingFen, cut_after: model_cut(game, preferences.modelTrainMaxMove), prune: true });
    return both_sides(build);
  }, [game, moves.data, preferences.modelTrainMaxMove]);

  useScreenTitle(game ? game_title(game) || t('screens.lineDrill') : undefined);
  useBreadcrumbs([{ label: t('screens.training'), to: '/training' }, { label: game ? game_title(game) || t('screens.lineDrill') : '' }]);

  if (header.isError || moves.isError || task.isError) {
    return (
      <Text p="md" role="alert">
        {t('common.unknownError')}
      </Text>
    );
  }
  if (!game || !trees || record.isPending || (review_id !== null && task.isPending)) return <Loader m="md" />;
  if (trees.white.by_id.size === 0) {
    return (
      <Stack p="md" gap="sm">
        <Text>{t('training.noMoves')}</Text>
        <Anchor component={Link} to="/training">
          {t('training.backToDashboard')}
        </Anchor>
      </Stack>
    );
  }
  const review = review_id === null ? null : { task_id: review_id, failed: task.data?.payload?.failedLeafIds ?? null };
  return <LineDrill id={id} game={game} trees={trees} saved={record.data?.sessionState ?? null} review={review} />;
}

interface LineDrillProps {
  id: string;
  game: GameHeader;
  trees: Record<Side, DrillTree>;
  saved: unknown;
  review: Review | null;
}

function LineDrill({ id, game, trees, saved, review }: LineDrillProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const client = useQueryClient();
  const collection_id = game.databaseId;
  const { run, dispatch, attempt_waiting, attempt_settled } = useDrillRun(id, collection_id, trees);
  const review_task_id = review?.task_id ?? null;
  const leaves = (as: Side) => (review ? review_leaf_set(trees[as], review.failed) : trees[as].leaves);
  const record = useQuery({ queryKey: record_key(id), queryFn: () => training.record(id) }).data ?? null;
  const first_side = default_side(game);

  // The resume point and start options as the screen opened; a run started since makes them moot.
  const [opening] = useState(() => {
    const saved_side: Side = (saved as { side?: unknown } | null)?.side === 'black' ? 'black' : 'white';
    const resume = resume_point(saved, trees[saved_side], leaves(saved_side), review_task_id);
    // Back from editing the game: the run goes on without asking.
    const back_from_edit = take_marker(window.sessionStorage, `/training/${id}`, Date.now()) !== null && resume !== null;
    return { resume, options: start_options(trees[first_side]), back_from_edit };
  });
  const [dialog, setDialog] = useState<'setup' | 'change' | null>(
    !opening.back_from_edit && (opening.resume || opening.options.length > 0) ? 'setup' : null,
  );
  const [summary_open, setSummaryOpen] = useState(true);
  const [no_other, setNoOther] = useState(false);
  const started = useRef(false);

  const side = run.generation === 0 ? first_side : run.side;
  const other_side: Side = side === 'white' ? 'black' : 'white';
  const tree = trees[side];
  const start = (at: string | null, as: Side = side) => {
    setDialog(null);
    setSummaryOpen(true);
    dispatch({ type: 'start', start: at, side: as, leaf_set: leaves(as), review_task_id });
  };

  const resume = () => {
    const point = opening.resume!;
    setDialog(null);
    dispatch({ type: 'start', start: point.start, side: point.side, leaf_set: leaves(point.side), resume: point, review_task_id });
  };
  // Without a choice to make, the run starts at once.
  useEffect(() => {
    if (!started.current && dialog === null) {
      if (opening.back_from_edit) resume();
      else start(null);
    }
    started.current = true;
  });

  function edit() {
    write_marker(window.sessionStorage, `/training/${id}`, { v: 1, savedAt: Date.now(), ids: [id], idx: 0, results: [] });
    client.removeQueries({ queryKey: record_key(id) });
    navigate(`/games/${id}?return=${encodeURIComponent(`/training/${id}`)}`);
  }

  // Ctrl+F or Cmd+F outside text fields trains the other side.
  useEffect(() => {
    const flip = (event: KeyboardEvent) => {
      if (event.key.toLowerCase() !== 'f' || !(event.ctrlKey || event.metaKey) || event.altKey) return;
      const target = event.target as HTMLElement | null;
      if (target?.closest('input, textarea, [contenteditable="true"]')) return;
      event.preventDefault();
      start(run.start, other_side);
    };
    window.addEventListener('keydown', flip);
    return () => window.removeEventListener('keydown', flip);
  });

  const exclude = useMutation({
    mutationFn: (excluded: boolean) => training.set_excluded(id, excluded),
    onSuccess: (answer) => client.setQueryData(record_key(id), answer),
    onSettled: () => collection_id && client.invalidateQueries({ queryKey: TRAINING_KEYS.map(collection_id) }),
  });
  async function skip() {
    const category = game.isRepertoireWhite || game.isRepertoireBlack ? 'repertoire' : 'models';
    const answers = [await training.next_due(category).catch(() => null)];
    if (answers[0]?.gameId === id || !answers[0]?.gameId) answers.push(await training.next_due().catch(() => null));
    const route = answers.map(next_due_route).find((to) => to !== null && to !== `/training/${id}`);
    if (route) navigate(route);
    else setNoOther(true);
  }

  const completed = run.screen === 'completed';
  const list = useQuery({
    queryKey: ['collection-games', collection_id, 'drill-next'],
    queryFn: () => games.list(collection_id!, { page: 1, limit: 200 }),
    enabled: completed && collection_id !== null,
  });
  const records = useTrainingMap(collection_id ?? '', completed && collection_id !== null);
  const next = completed && list.data && records.data ? next_game(list.data.games, records.data, id) : null;

  const node = (node_id: string | null): MoveNode | null => (node_id === null ? null : (tree.by_id.get(node_id) ?? null));
  const current = node(run.current);
  const expected = node(run.expected);
  const shown_line = path_to(tree, run.previous_line ?? run.current).map((line_id) => tree.by_id.get(line_id)!);
  const can_move = run.generation > 0 && !completed && !run.busy && run.expected !== null && dialog === null;
  const is_model = game.isModel && !game.isRepertoireWhite && !game.isRepertoireBlack;
  const back = review ? TASKS : zone_route(game);
  // The task closes once the attempt is in; a failure leaves it for the list.
  async function mark_done() {
    await attempt_settled();
    if (review_task_id !== null) await repertoire_tasks.set_status(review_task_id, 'done').catch(() => undefined);
    await refresh_tasks(client);
    navigate(TASKS);
  }

  return (
    // The run's state for anyone watching the page: the screen state, the moves on the board, whether a move is awaited.
    <div className="game-screen drill-screen" data-screen={run.screen} data-ply={path_to(tree, run.current).length} data-can-move={can_move || undefined}>
      <div className="game-body">
        <div className="board-column">
          <DrillBoard
            fen={fen_at(tree, run.current)}
            orientation={side}
            can_move={can_move}
            last_move={current ? squares_of(current.moveUci) : null}
            hint={run.screen === 'show-hint' && expected ? (([from, to]) => ({ from, to }))(squares_of(expected.moveUci)) : null}
            on_move={(san) => dispatch({ type: 'move', san })}
          />
        </div>
        <div className="moves-column">
          <Anchor component={Link} to={back} size="sm">
            {t('common.back')}
          </Anchor>
          {review && (
            <Group gap="xs" data-testid="drill-review">
              <Badge variant="light">{t('training.reviewBadge')}</Badge>
              <Text size="sm">{t('training.reviewingLines', { count: run.generation > 0 ? run.leaf_set.size : leaves(side).length })}</Text>
            </Group>
          )}
          <DrillSidePanel
            run={run}
            line={shown_line}
            move_progress={is_model ? move_progress(tree, run.current) : null}
            record={record}
            controls={{
              show_move: run.screen === 'playing' && can_move ? () => dispatch({ type: 'show' }) : null,
              finish: run.generation > 0 && !completed ? () => dispatch({ type: 'finish' }) : null,
              start_over: () => start(run.start),
              change_start: opening.options.length > 0 && !completed ? () => setDialog('change') : null,
              switch_side: () => start(run.start, other_side),
              see_summary: completed && !summary_open ? () => setSummaryOpen(true) : null,
              edit: game.role === 'reader' ? null : edit,
            }}
            exclusion={{ excluded: record?.excluded ?? false, toggle: () => exclude.mutate(!(record?.excluded ?? false)), skip: () => void skip(), no_other }}
          />
        </div>
      </div>
      {dialog !== null && (
        <DrillSetupDialog
          resume={dialog === 'setup' ? opening.resume : null}
          options={start_options(tree).map((option) => tree.by_id.get(option)!)}
          changing={dialog === 'change'}
          preselected={dialog === 'change' ? run.start : null}
          on_start={(at) => start(at)}
          on_resume={resume}
          on_cancel={() => (dialog === 'change' ? setDialog(null) : navigate(review ? TASKS : '/training'))}
        />
      )}
      {completed && run.summary && summary_open && (
        <DrillSummaryDialog
          summary={run.summary}
          correct={run.correct}
          wrong={run.wrong}
          attempt_waiting={attempt_waiting}
          back_label={t(review ? 'training.backToTasks' : back === '/training' ? 'training.backToDashboard' : 'training.backToCollection')}
          on_repeat={() => start(run.start)}
          on_next={!review && next ? () => navigate(`/training/${next}`) : null}
          on_done={review ? () => void mark_done() : null}
          on_review={() => setSummaryOpen(false)}
          on_back={() => navigate(review ? TASKS : collection_id && back !== '/training' ? `/collections/${collection_id}` : '/training')}
        />
      )}
    </div>
  );
}

// Model games count their moves: the move about to be played, of the deepest move of the tree.
function move_progress(tree: DrillTree, current: string | null): { current: number; total: number } {
  const total = Math.max(0, ...[...tree.by_id.values()].map((node) => node.moveNumber));
  const first_child = tree.children.get(current)?.[0];
  const at = first_child ? tree.by_id.get(first_child) : current !== null ? tree.by_id.get(current) : undefined;
  return { current: at?.moveNumber ?? Math.min(1, total), total };
}
