import { Alert, Anchor, Button, Group, Loader, NumberInput, Stack, Text } from '@mantine/core';
import { useQuery } from '@tanstack/react-query';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate, useParams } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { play_san } from '../chess/board_moves';
import { collections } from '../endpoints/collections';
import { game_document } from '../endpoints/game_document';
import { games } from '../endpoints/games';
import type { GameHeader, MoveNode } from '../game/game_types';
import { results } from '../platform/results';
import { DrillBoard } from './drill_board';
import { default_side } from './drill_tree';
import { accuracy, answer, ask, clamp_range, DEFAULT_RANGE, idle_random, question_from, QUESTION_TRIES, reveal, type Question, type RandomRun } from './random_drill';
import { answered } from './training_types';
import '../game_page/game_page.css';
import './drill.css';

const PAGE = 200;

// Single positions from a repertoire's main lines, each asking one move.
export default function RandomDrillScreen() {
  const { id = '' } = useParams();
  const { t } = useTranslation();
  const navigate = useNavigate();
  const collection = useQuery({ queryKey: ['collection', id], queryFn: () => collections.get(id) });
  const [range, setRange] = useState(DEFAULT_RANGE);
  const [run, setRun] = useState<RandomRun>(idle_random);
  const [searching, setSearching] = useState(false);
  const [none, setNone] = useState(false);
  // Moves and headers fetched once for the session.
  const cache = useRef(new Map<string, { nodes: MoveNode[]; header: GameHeader }>());
  const game_ids = useRef<string[] | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const current = useRef(run);
  current.current = run;

  const name = collection.data?.name ?? '';
  useScreenTitle(name ? `${t('trainingHub.randomDrill')} · ${name}` : undefined);
  useBreadcrumbs([{ label: t('screens.training'), to: '/training' }, { label: t('trainingHub.randomDrill') }]);
  const side = collection.data ? default_side(collection.data) : 'white';

  async function all_games(): Promise<string[]> {
    if (game_ids.current) return game_ids.current;
    const ids: string[] = [];
    for (let page = 1; ; page++) {
      const list = await games.list(id, { page, limit: PAGE });
      ids.push(...list.games.map((game) => game.id));
      if (page >= list.pages) break;
    }
    return (game_ids.current = ids);
  }

  async function next_question() {
    if (timer.current) clearTimeout(timer.current);
    setSearching(true);
    setNone(false);
    let question: Question | null = null;
    try {
      const ids = await all_games();
      const wanted = clamp_range(range);
      for (let tries = 0; tries < QUESTION_TRIES && ids.length > 0 && !question; tries++) {
        const game_id = ids[Math.floor(Math.random() * ids.length)]!;
        let game = cache.current.get(game_id);
        if (!game) {
          const [nodes, header] = await Promise.all([game_document.moves(game_id), game_document.header(game_id)]);
          cache.current.set(game_id, (game = { nodes, header }));
        }
        question = question_from(game_id, game.nodes, game.header.startingFen, side, wanted, Math.random);
      }
    } finally {
      setSearching(false);
    }
    setNone(question === null);
    setRun((state) => ask(state, question));
  }

  useEffect(() => () => void (timer.current && clearTimeout(timer.current)), []);
  // The first question comes as soon as the collection is known.
  const asked = useRef(false);
  useEffect(() => {
    if (!collection.data || asked.current) return;
    asked.current = true;
    void next_question();
  });

  function play(san: string) {
    const step = answer(current.current, san);
    setRun(step.run);
    for (const effect of step.effects) {
      if (effect.type === 'line') void results.line(effect.game_id, answered(effect.result)).catch(() => undefined);
      else timer.current = setTimeout(() => void next_question(), effect.ms);
    }
  }

  if (collection.isError) {
    return (
      <Text p="md" role="alert">
        {t('common.unknownError')}
      </Text>
    );
  }
  if (!collection.data) return <Loader m="md" />;

  const question = run.question;
  const shown = question && run.solved ? play_san(question.fen, question.main.san) : null;
  return (
    <div className="game-screen drill-screen random-drill" data-can-move={(question && !run.solved) || undefined}>
      <div className="game-body">
        <div className="board-column">
          <DrillBoard
            fen={shown?.fen_after ?? question?.fen ?? 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'}
            orientation={side}
            can_move={question !== null && !run.solved && !searching}
            last_move={shown ? [question!.main.from, question!.main.to] : null}
            hint={question && run.revealed && !run.solved ? { from: question.main.from, to: question.main.to } : null}
            on_move={play}
          />
        </div>
        <Stack className="moves-column drill-panel" gap="sm">
          <Anchor component={Link} to={`/collections/${id}`} size="sm">
            {t('common.back')}
          </Anchor>
          <Text fw={600}>{t(side === 'white' ? 'randomDrill.whiteToMove' : 'randomDrill.blackToMove')}</Text>
          <Group gap="lg">
            <Text c="green">{t('training.correctCount', { count: run.correct })}</Text>
            <Text c="red">{t('training.wrongCount', { count: run.wrong })}</Text>
            <Text>{t('randomDrill.accuracy', { pct: accuracy(run) })}</Text>
          </Group>
          <Group gap="sm" align="flex-end">
            <NumberInput
              label={t('randomDrill.fromMove')}
              min={1}
              max={60}
              value={range.from}
              onChange={(value) => setRange((old) => ({ ...old, from: Number(value) }))}
              onBlur={() => setRange(clamp_range)}
              w="8rem"
            />
            <NumberInput
              label={t('randomDrill.toMove')}
              min={range.from}
              max={120}
              value={range.to}
              onChange={(value) => setRange((old) => ({ ...old, to: Number(value) }))}
              onBlur={() => setRange(clamp_range)}
              w="8rem"
            />
          </Group>
          <Text size="sm" c="dimmed">
            {t('randomDrill.plyHint')}
          </Text>
          <div role="status" aria-live="polite" className="drill-feedback">
            {none && (
              <Alert variant="light" color="yellow" py="xs">
                {t('randomDrill.noPositions')}
              </Alert>
            )}
            {question && run.solved && (
              <Alert variant="light" color="green" py="xs">
                {t('randomDrill.correct')}
              </Alert>
            )}
            {question && !run.solved && run.wrong_once && (
              <Alert variant="light" color="red" py="xs">
                {t('randomDrill.wrong')}
              </Alert>
            )}
            {question && !run.solved && run.revealed && (
              <Text size="sm">
                {t('randomDrill.answer')}: {question.main.san}
              </Text>
            )}
          </div>
          <Group gap="xs">
            <Button onClick={() => void next_question()} loading={searching}>
              {t('randomDrill.next')}
            </Button>
            <Button variant="light" disabled={!question || run.solved} onClick={() => setRun(reveal)}>
              {t('training.showMove')}
            </Button>
            <Button
              variant="default"
              onClick={() => {
                setRun(idle_random);
                navigate(`/collections/${id}`);
              }}
            >
              {t('training.finish')}
            </Button>
          </Group>
        </Stack>
      </div>
    </div>
  );
}
