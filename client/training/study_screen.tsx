import { Alert, Anchor, Button, Group, Loader, Stack, Text } from '@mantine/core';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate, useParams } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { play_san, type PlayedMove } from '../chess/board_moves';
import { move_label } from '../chess/move_numbers';
import { game_title } from '../game/game_title';
import { build_tree_index } from '../game/tree_index';
import { useGameDocument } from '../game_page/use_game_document';
import { Modal } from '../ui/modal';
import { DrillBoard } from './drill_board';
import { STANDARD_FEN } from './drill_tree';
import { fresh_study, study_done, study_move, study_show, study_skip } from './study_run';
import '../game_page/game_page.css';
import './drill.css';

const STUDY_ARROW = '#eb4034';

// Study mode: a model game's main line replayed by guessing each move; nothing is recorded.
export default function StudyScreen() {
  const { id = '' } = useParams();
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { header, moves } = useGameDocument(id);
  const game = header.data;
  const [run, setRun] = useState(fresh_study);
  const [orientation, setOrientation] = useState<'white' | 'black'>('white');

  // The main line as far as it can be played, with the position before each move.
  const line = useMemo(() => {
    const out: { node: ReturnType<typeof build_tree_index>['main_line'][number]; before: string; played: PlayedMove }[] = [];
    let fen = game?.startingFen ?? STANDARD_FEN;
    for (const node of build_tree_index(moves.data ?? []).main_line) {
      const played = play_san(fen, node.moveSan);
      if (!played) break;
      out.push({ node, before: fen, played });
      fen = played.fen_after;
    }
    return out;
  }, [moves.data, game?.startingFen]);
  const sans = useMemo(() => line.map((entry) => entry.node.moveSan), [line]);

  const title = game ? game_title(game) : undefined;
  useScreenTitle(title);
  useBreadcrumbs([{ label: t('screens.training'), to: '/training' }, { label: title ?? '' }]);

  // Ctrl+F or Cmd+F outside text fields turns the board.
  useEffect(() => {
    const flip = (event: KeyboardEvent) => {
      if (event.key.toLowerCase() !== 'f' || !(event.ctrlKey || event.metaKey) || event.altKey) return;
      if ((event.target as HTMLElement | null)?.closest('input, textarea, [contenteditable="true"]')) return;
      event.preventDefault();
      setOrientation((side) => (side === 'white' ? 'black' : 'white'));
    };
    window.addEventListener('keydown', flip);
    return () => window.removeEventListener('keydown', flip);
  }, []);

  if (header.isError || moves.isError) {
    return (
      <Text p="md" role="alert">
        {t('common.unknownError')}
      </Text>
    );
  }
  if (!game || !moves.data) return <Loader m="md" />;
  const back = game.databaseId ? `/collections/${game.databaseId}` : '/training';
  if (line.length === 0) {
    return (
      <Stack p="md" gap="sm">
        <Text>{t('study.noMoves')}</Text>
        <Anchor component={Link} to={back}>
          {t('training.backToCollection')}
        </Anchor>
      </Stack>
    );
  }

  const done = study_done(run, sans);
  const now = line[run.index];
  const previous = line[run.index - 1];
  const fen = now?.before ?? previous!.played.fen_after;
  const expected = now?.node.moveSan ?? '';
  const message =
    run.last === 'correct' && previous
      ? [t('study.correct'), previous.node.commentAfter].filter(Boolean).join(' — ')
      : run.last === 'wrong'
        ? t('study.wrong', { expected })
        : run.last === 'solution'
          ? t('training.solution', { expected })
          : null;

  return (
    <div className="game-screen drill-screen study-screen" data-index={run.index} data-can-move={!done || undefined}>
      <div className="game-body">
        <div className="board-column">
          <DrillBoard
            fen={fen}
            orientation={orientation}
            can_move={!done}
            last_move={previous ? [previous.played.uci.slice(0, 2), previous.played.uci.slice(2, 4)] : null}
            hint={now && run.shown ? { from: now.played.uci.slice(0, 2), to: now.played.uci.slice(2, 4) } : null}
            hint_color={STUDY_ARROW}
            on_move={(san) => setRun((state) => study_move(state, sans, san))}
          />
        </div>
        <Stack className="moves-column drill-panel" gap="sm">
          <Anchor component={Link} to={back} size="sm">
            {t('common.back')}
          </Anchor>
          {now && (
            <Stack gap={2}>
              {now.node.commentBefore && (
                <Text size="sm">
                  {t('study.contextComment')}: {now.node.commentBefore}
                </Text>
              )}
              <Text size="sm">
                {t('study.toMove')}: {t(now.node.isWhiteMove ? 'gameHeader.white' : 'gameHeader.black')}
              </Text>
              <Text size="sm" fw={600}>
                {t('study.move')}: {move_label({ ...now.node, moveSan: '' }, 'san').trim()}
              </Text>
            </Stack>
          )}
          <Group gap="lg">
            <Text c="green">{t('training.correctCount', { count: run.correct })}</Text>
            <Text c="red">{t('training.wrongCount', { count: run.wrong })}</Text>
            <Text>{t('study.movesDone', { done: run.index, total: line.length })}</Text>
          </Group>
          <div role="status" aria-live="polite" className="drill-feedback">
            {message && (
              <Alert variant="light" py="xs" color={run.last === 'correct' ? 'green' : 'red'}>
                {message}
              </Alert>
            )}
          </div>
          <Group gap="xs">
            <Button size="xs" variant="light" disabled={done || run.shown} onClick={() => setRun((state) => study_show(state, sans))}>
              {t('training.showMove')}
            </Button>
            <Button size="xs" variant="default" disabled={done} onClick={() => setRun((state) => study_skip(state, sans))}>
              {t('study.skip')}
            </Button>
            <Button size="xs" variant="subtle" onClick={() => setRun(fresh_study)}>
              {t('study.restart')}
            </Button>
            <Button size="xs" variant="subtle" onClick={() => setOrientation((side) => (side === 'white' ? 'black' : 'white'))}>
              {t('study.flip')}
            </Button>
          </Group>
        </Stack>
      </div>
      {done && (
        <Modal title={t('study.finished')} on_close={() => navigate(back)}>
          <Stack gap="sm">
            <Text>{run.wrong === 0 ? t('study.clean') : t('study.withErrors', { wrong: run.wrong })}</Text>
            <Group>
              <Button onClick={() => setRun(fresh_study)}>{t('study.repeat')}</Button>
              <Button variant="default" onClick={() => navigate(back)}>
                {t('training.backToCollection')}
              </Button>
            </Group>
          </Stack>
        </Modal>
      )}
    </div>
  );
}
