import { Alert, Anchor, Button, Group, Select, Text, TextInput } from '@mantine/core';
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { legal_dests } from '../chess/board_moves';
import { COLLECTIONS_KEY, useCollections } from '../collections/use_collections';
import { EXERCISE_CATEGORIES } from '../endpoints/collections';
import { games } from '../endpoints/games';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';
import { format_score } from '../engine/score';
import { default_solution_plies, EXERCISE_COLLECTION_KEY, exercise_targets, initial_target, NEW_TARGET } from './exercise_rules';
import { CREATE_DEPTH, useExerciseAnalysis } from './use_exercise_analysis';

interface Props {
  fen: string;
  // The game and node the position comes from; null for a position without a stored game.
  game_id: string | null;
  node_id: string | null;
  on_close: () => void;
}

const NAME_MAX = 120;

// The position as a new exercise: a solution cut from the engine's line, and a category collection to hold it.
export function ExerciseDialog({ fen, game_id, node_id, on_close }: Props) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const targets = exercise_targets(useCollections().data ?? []);
  const [chosen, setChosen] = useState<string | null>(null);
  const target = chosen ?? initial_target(localStorage.getItem(EXERCISE_COLLECTION_KEY), targets);
  const [name, setName] = useState('');
  const [category, setCategory] = useState<string>('tactics');
  const analysis = useExerciseAnalysis(fen);
  const line = analysis.line;
  // The cut follows the line as it deepens until a move is clicked.
  const [cut, setCut] = useState<number | null>(null);
  const white_to_move = fen.split(' ')[1] !== 'b';
  const mover_mate = analysis.mate === null ? null : white_to_move ? analysis.mate : -analysis.mate;
  const plies = Math.min(cut ?? default_solution_plies(line.length, mover_mate), line.length);
  const solution = line.slice(0, plies);
  const playable = legal_dests(fen).size > 0;
  const deep_enough = analysis.depth >= CREATE_DEPTH || analysis.done;

  const create = useMutation({
    mutationFn: async () => {
      const fresh = target === NEW_TARGET;
      const answer = await games.to_exercise(node_id === null ? null : game_id, target, {
        ...(node_id === null ? { fen } : { nodeId: node_id }),
        moves: solution.map((move) => move.uci),
        comment: t('exercise.evalComment', { eval: format_score(analysis.cp, analysis.mate), engine: analysis.engine, depth: analysis.depth }),
        annotator: analysis.engine,
        ...(fresh ? { newCollection: { name: name.trim(), category } } : {}),
      });
      localStorage.setItem(EXERCISE_COLLECTION_KEY, answer.targetId);
      void client.invalidateQueries({ queryKey: COLLECTIONS_KEY });
      return answer;
    },
  });
  const done = create.data;
  const ready = playable && deep_enough && solution.length > 0 && (target !== NEW_TARGET || name.trim() !== '');

  return (
    <Modal title={t('exercise.title')} on_close={on_close}>
      {!playable ? (
        <Alert color="yellow" variant="light">
          {t('exercise.noMoves')}
        </Alert>
      ) : analysis.failed !== null ? (
        <Alert color="red" variant="light">
          {t('exercise.engineFailed', { message: analysis.failed })}
        </Alert>
      ) : line.length === 0 ? (
        <Text size="sm" c="dimmed" role="status">
          {analysis.done ? t('exercise.noSolution') : t('exercise.analysing')}
        </Text>
      ) : (
        <>
          <Text size="sm" fw={500}>
            {t('exercise.solution')}
          </Text>
          <Group gap={4} role="group" aria-label={t('exercise.solution')}>
            {line.map((move, i) => (
              <Button key={i} size="compact-sm" variant={i < plies ? 'filled' : 'default'} aria-pressed={i < plies} onClick={() => setCut(i + 1)}>
                {i === 0 || move.isWhite ? `${move.moveNumber}${move.isWhite ? '.' : '…'}` : ''}
                {move.san}
              </Button>
            ))}
          </Group>
          <Text size="xs" c="dimmed">
            {t('exercise.solutionHint')}
          </Text>
          <Text size="xs" c="dimmed" role="status">
            {t('exercise.evalComment', { eval: format_score(analysis.cp, analysis.mate), engine: analysis.engine, depth: analysis.depth })}
            {analysis.done ? '' : ' …'}
          </Text>
        </>
      )}
      <Select
        mt="sm"
        label={t('exercise.target')}
        data={[...targets.map((c) => ({ value: c.id, label: c.name })), { value: NEW_TARGET, label: t('exercise.newCollection') }]}
        value={target}
        onChange={(value) => setChosen(value ?? NEW_TARGET)}
        allowDeselect={false}
      />
      {target === NEW_TARGET && (
        <Group grow mt="xs" align="flex-start">
          <TextInput label={t('exercise.newName')} value={name} maxLength={NAME_MAX} onChange={(e) => setName(e.currentTarget.value)} />
          <Select
            label={t('exercise.category')}
            data={EXERCISE_CATEGORIES.map((c) => ({ value: c, label: t(`uses.use_${c}`) }))}
            value={category}
            onChange={(value) => setCategory(value ?? 'tactics')}
            allowDeselect={false}
          />
        </Group>
      )}
      {done && (
        <Alert color="teal" variant="light" mt="sm" role="status">
          {t(done.already ? 'exercise.already' : 'exercise.created', { name: done.targetName })}{' '}
          <Anchor component={Link} to={`/games/${encodeURIComponent(done.gameId)}`} size="sm">
            {t('exercise.open')}
          </Anchor>
        </Alert>
      )}
      <DialogFooter error={create.error} on_cancel={on_close}>
        <Button disabled={!ready || !!done} loading={create.isPending} onClick={() => create.mutate()}>
          {t('exercise.create')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
