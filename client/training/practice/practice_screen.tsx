import { Loader, Stack, Text, Title } from '@mantine/core';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { useBreadcrumbs } from '../../app/frame/breadcrumbs';
import { useScreenTitle } from '../../app/use_screen_title';
import '../../game_page/game_page.css';
import { CataloguePanel } from './catalogue_panel';
import { FIRST_CHOICE, FullGameDialog, type FullGameChoice } from './full_game_dialog';
import { EngineFailure, MoveList, PlayButtons, PlayerLine, PracticeCard } from './game_panel';
import { GameOverPanel } from './game_over_panel';
import { PracticeBoard } from './practice_board';
import { FULL_GAME, type PracticePosition } from './practice_catalogue';
import { theme_text, type ThemeTexts } from './practice_list';
import { practice_pgn } from './practice_pgn';
import { LEVEL_KEY, read_practice_level, read_practice_view, VIEW_KEY, type PracticeView } from './practice_settings';
import { load_positions, load_texts } from './practice_source';
import { current_fen, playing, turn_of, type PracticeGame } from './practice_game';
import { usePracticeGame } from './use_practice_game';
import './practice.css';

const FULL_GAME_ID = `${FULL_GAME}-1`;

function useCatalogue(language: string) {
  const [positions, setPositions] = useState<PracticePosition[] | null>(null);
  const [texts, setTexts] = useState<ThemeTexts | null>(null);
  const [failed, setFailed] = useState(false);
  useEffect(() => {
    load_positions().then(setPositions, () => setFailed(true));
  }, []);
  useEffect(() => {
    let current = true;
    load_texts(language).then((loaded) => current && setTexts(loaded), () => current && setTexts({}));
    return () => {
      current = false;
    };
  }, [language]);
  return { positions, texts, failed };
}

function game_event(game: PracticeGame, texts: ThemeTexts): string {
  return game.setup.kind === 'position' ? `${theme_text(texts, game.setup.position.theme).title} #${game.setup.position.n}` : 'Blitz vs Stockfish';
}

// Practice against the engine: the catalogue of positions, and a game from one of them or from the start.
export default function PracticeScreen() {
  const { t, i18n } = useTranslation();
  useScreenTitle(t('practice.title'));
  useBreadcrumbs([{ label: t('nav.sections.home'), to: '/' }, { label: t('practice.title') }]);
  const { positions, texts, failed } = useCatalogue(i18n.language);
  const [params, setParams] = useSearchParams();
  const [level, setLevel] = useState(() => read_practice_level(localStorage.getItem(LEVEL_KEY)));
  const [view, setView] = useState(() => read_practice_view(sessionStorage.getItem(VIEW_KEY)));
  const [choice, setChoice] = useState<FullGameChoice>(FIRST_CHOICE);
  const [dialog, setDialog] = useState(false);
  const [previous_plies, setPreviousPlies] = useState<number | null>(null);
  const [flipped, setFlipped] = useState(false);
  const { game, engine_ready, start, leave, user_move, resign, retry_engine } = usePracticeGame();

  // The game's length counts for the next "Random" colour once it is over.
  const finished_plies = game?.end ? game.sans.length : null;
  useEffect(() => {
    if (finished_plies !== null) setPreviousPlies(finished_plies);
  }, [finished_plies]);

  function store_level(n: number) {
    setLevel(n);
    localStorage.setItem(LEVEL_KEY, String(n));
  }
  function store_view(next: PracticeView) {
    setView(next);
    sessionStorage.setItem(VIEW_KEY, JSON.stringify(next));
  }

  function set_pos(id: string | null) {
    setParams(
      (now) => {
        const next = new URLSearchParams(now);
        next.delete('tab');
        if (id) next.set('pos', id);
        else next.delete('pos');
        return next;
      },
      { replace: true },
    );
  }

  function choose(position: PracticePosition) {
    if (position.theme === FULL_GAME) return setDialog(true);
    setFlipped(false);
    start({ kind: 'position', position, level });
    set_pos(position.id);
  }

  // Opened with a position: it starts at once; the full game asks for its settings first. Each address
  // is acted on once, so the moment between leaving a game and the address losing it starts nothing.
  const asked = params.get('pos');
  const handled = useRef<string | null>(null);
  useEffect(() => {
    if (!positions || asked === handled.current) return;
    handled.current = asked;
    if (!asked || game) return;
    if (asked === FULL_GAME_ID) {
      setDialog(true);
      set_pos(null);
      return;
    }
    const position = positions.find((p) => p.id === asked);
    if (position) start({ kind: 'position', position, level });
    else set_pos(null);
  }, [positions, asked]);

  function back() {
    leave();
    set_pos(null);
  }

  const pgn = useMemo(
    () =>
      game?.end && texts
        ? practice_pgn({
            event: game_event(game, texts),
            user: game.user,
            level: game.setup.level,
            result: game.end.result,
            start_fen: game.start_fen,
            sans: game.sans,
            time_control: game.setup.kind === 'full' ? { initial: game.setup.control.initial, increment: game.setup.control.increment } : null,
          })
        : '',
    [game, texts],
  );

  if (failed) return <Text p="lg" role="alert">{t('common.unknownError')}</Text>;
  if (!positions || !texts) return <Loader m="lg" />;

  const dialog_view = dialog && (
    <FullGameDialog
      choice={choice}
      previous_plies={previous_plies}
      engine_ready={engine_ready}
      on_close={() => setDialog(false)}
      on_start={(chosen, full) => {
        setChoice(chosen);
        setDialog(false);
        setFlipped(false);
        start({ kind: 'full', ...full });
      }}
    />
  );

  if (!game) {
    return (
      <Stack component="main" p="lg" gap="md">
        <Title order={1}>{t('practice.title')}</Title>
        <CataloguePanel positions={positions} texts={texts} view={view} level={level} on_view={store_view} on_level={store_level} on_choose={choose} />
        {dialog_view}
      </Stack>
    );
  }

  const user_colour = game.user === 'w' ? 'white' : 'black';
  const orientation = flipped ? (user_colour === 'white' ? 'black' : 'white') : user_colour;
  const fen = current_fen(game);
  const top = orientation === 'white' ? 'b' : 'w';
  const theme = game.setup.kind === 'position' ? theme_text(texts, game.setup.position.theme) : null;
  const live = playing(game);
  const setup = game.setup;
  return (
    <div className="game-screen practice-screen" data-playing={live || undefined} data-ply={game.sans.length} data-turn={turn_of(fen)}>
      <div className="game-body">
        <div className="board-column">
          <PlayerLine game={game} side={top} />
          <PracticeBoard fen={fen} orientation={orientation} can_move={live && turn_of(fen) === game.user} last_move={game.last_move} on_move={user_move} />
          <PlayerLine game={game} side={top === 'w' ? 'b' : 'w'} />
        </div>
        <Stack className="moves-column" gap="sm">
          {theme && <PracticeCard game={game} text={theme} />}
          <MoveList game={game} />
          <PlayButtons on_flip={() => setFlipped(!flipped)} on_resign={resign} can_resign={live} />
          {game.engine_failed && <EngineFailure on_retry={retry_engine} />}
          {game.end && (
            <GameOverPanel
              game={game}
              end={game.end}
              pgn={pgn}
              on_retry={setup.kind === 'position' ? () => start({ ...setup, level }) : null}
              on_new_game={setup.kind === 'full' ? () => setDialog(true) : null}
              on_back={back}
            />
          )}
        </Stack>
      </div>
      {dialog_view}
    </div>
  );
}
