import { Button, Stack, Text } from '@mantine/core';
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useState, useSyncExternalStore } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import type { Collection, ExerciseCategory } from '../endpoints/collections';
import type { GameRow } from '../endpoints/games';
import type { GameHeader } from '../game/game_types';
import { header_key, moves_key } from '../game_page/use_game_document';
import { result_queue, results as result_sender } from '../platform/results';
import { ExerciseConfig } from './exercise_config';
import { ExerciseHeader } from './exercise_header';
import { useRefreshAfterAttempt } from './exercise_queries';
import { add_result, read_results, result_counts, type ExerciseResult, type TryOutcome } from './exercise_results';
import { exercise_counts, select_exercises, test_selection } from './exercise_select';
import type { SolutionReview } from './exercise_solution';
import type { ExerciseLine } from './exercise_solve';
import { ExerciseSummary } from './exercise_summary';
import { ExerciseTryView, type TryButtons } from './exercise_try';
import { StrategyTryView } from './exercise_strategy';
import { drop_marker, read_marker, write_marker } from './saved_run_marker';
import { answered, type AttemptResult, type TrainingMap } from './training_types';
import { record_key } from './use_drill_run';

interface Run {
  stage: 'config' | 'run' | 'finished';
  ids: string[];
  idx: number;
  results: ExerciseResult[];
  // Bumped to load the same exercise again.
  round: number;
  restore: SolutionReview | null;
  // A test's summary row opened.
  viewing: string | null;
}

export interface SessionProps {
  collection: Collection;
  category: ExerciseCategory;
  rows: GameRow[];
  map: TrainingMap;
  goal_left: number | null;
  game: string | null;
  test: boolean;
  from: string | null;
}

const fresh = (stage: Run['stage'], ids: string[]): Run => ({ stage, ids, idx: 0, results: [], round: 0, restore: null, viewing: null });

// A saved run from a detour, else a single exercise, a test, or the configuration.
function opening_run({ rows, map, game, test, from }: SessionProps, path: string): Run {
  // Only read here: a render may be run again before it counts. The marker goes once the run is on screen.
  const marker = read_marker(window.sessionStorage, path, Date.now());
  if (marker) {
    const review = (marker.extra as { review?: SolutionReview | null } | undefined)?.review ?? null;
    return { stage: 'run', ids: marker.ids, idx: marker.idx, results: read_results(marker.results), round: 0, restore: review, viewing: null };
  }
  const ids = rows.map((row) => row.id);
  if (game !== null && ids.includes(game)) return fresh('run', [game]);
  if (test) return fresh('run', test_selection(ids, map, from));
  return fresh('config', []);
}

export function ExerciseSession(props: SessionProps) {
  const { collection, category, rows, map, goal_left, game, test } = props;
  const { t } = useTranslation();
  const navigate = useNavigate();
  const location = useLocation();
  const client = useQueryClient();
  const refresh = useRefreshAfterAttempt(collection.id);
  const [run, setRun] = useState(() => opening_run(props, location.pathname));
  useEffect(() => drop_marker(window.sessionStorage, location.pathname), [location.pathname]);
  const single = game !== null && run.ids.length === 1 && run.ids[0] === game;
  const strategy = category === 'strategy';
  const ids = rows.map((row) => row.id);
  const attempt_waiting = useSyncExternalStore(result_queue.subscribe, () => run.ids.some((id) => result_queue.pending(id, 'attempt')));

  const on_end = useCallback(
    (outcome: TryOutcome, attempt: AttemptResult) => {
      setRun((now) => ({ ...now, results: add_result(now.results, outcome) }));
      void result_sender.attempt(outcome.gameId, answered(attempt)).then(
        (record) => {
          client.setQueryData(record_key(outcome.gameId), record);
          refresh();
        },
        () => undefined,
      );
    },
    [client, refresh],
  );
  const next = useCallback(() => setRun((now) => (now.idx + 1 < now.ids.length ? { ...now, idx: now.idx + 1, restore: null } : { ...now, stage: 'finished', restore: null })), []);

  const back_to_collection = () => navigate(`/collections/${encodeURIComponent(collection.id)}`);
  const here = location.pathname + location.search;

  // Leaving to edit or analyse keeps the run for the way back.
  function detour(review: SolutionReview, to: string) {
    write_marker(window.sessionStorage, location.pathname, { v: 1, savedAt: Date.now(), ids: run.ids, idx: run.idx, results: run.results.map((result) => ({ ...result })), extra: { review } });
    const id = run.ids[run.idx]!;
    for (const key of [header_key(id), moves_key(id), record_key(id)]) client.removeQueries({ queryKey: key });
    navigate(to);
  }

  if (run.stage === 'config') {
    const counts = exercise_counts(ids, map, new Date());
    return (
      <ExerciseConfig
        category={category}
        available={counts.available}
        pending={counts.pending}
        goal_left={goal_left}
        on_start={(size, order) => {
          const chosen = select_exercises(ids, map, size, order, new Date());
          if (chosen.length > 0) setRun((now) => ({ ...fresh('run', chosen), round: now.round + 1 }));
        }}
      />
    );
  }

  if (run.ids.length === 0) {
    return (
      <Stack p="md" align="flex-start">
        <Text>{t('endgames.nothingToTrain')}</Text>
        <Button variant="default" onClick={back_to_collection}>
          {t('endgames.backToCollection')}
        </Button>
      </Stack>
    );
  }

  if (run.stage === 'finished' && run.viewing === null) {
    return (
      <ExerciseSummary
        results={run.results}
        test={test}
        strategy={strategy}
        attempt_waiting={attempt_waiting}
        on_open={(id) => setRun((now) => ({ ...now, viewing: id }))}
        on_again={() => setRun((now) => (test ? { ...fresh('run', test_selection(ids, map, null)), round: now.round + 1 } : { ...fresh('config', []), round: now.round + 1 }))}
        on_back={() => (test ? back_to_collection() : navigate('/training'))}
      />
    );
  }

  const game_id = run.viewing ?? run.ids[run.idx]!;
  const counts = result_counts(run.results);
  const last = run.idx + 1 >= run.ids.length;
  const header = (shown: GameHeader, line: ExerciseLine) => (
    <ExerciseHeader
      counts={{ current: run.idx + 1, total: run.ids.length, ok: counts.ok, failed: counts.failed }}
      test={test}
      strategy={strategy}
      game={shown}
      solver={line.solver}
      attempt_waiting={attempt_waiting}
    />
  );
  const buttons: TryButtons = {
    next: run.viewing !== null || single ? null : { label: t(last ? 'endgames.seeSummary' : 'endgames.next'), go: next },
    repeat: run.viewing !== null ? null : () => setRun((now) => ({ ...now, round: now.round + 1, restore: null })),
    back: run.viewing !== null
      ? { label: t('endgames.backToSummary'), go: () => setRun((now) => ({ ...now, viewing: null })) }
      : single
        ? { label: t('endgames.backToCollection'), go: back_to_collection }
        : null,
    analyse: (review, shown, line) => {
      const query = new URLSearchParams({ fen: line.start_fen, orientation: line.solver, title: shown.white ?? '', return: here });
      detour(review, `/tables?${query}`);
    },
    edit: collection.role === 'reader' ? null : (review) => detour(review, `/games/${encodeURIComponent(game_id)}?return=${encodeURIComponent(here)}`),
  };
  const View = strategy ? StrategyTryView : ExerciseTryView;
  return (
    <View
      key={`${game_id}:${run.round}:${run.viewing ?? ''}`}
      game_id={game_id}
      category={category}
      test={test}
      view_only={run.viewing !== null}
      restore={run.viewing === null ? run.restore : null}
      next_id={run.ids[run.idx + 1] ?? null}
      buttons={buttons}
      header={header}
      on_end={on_end}
      on_skip={next}
    />
  );
}
