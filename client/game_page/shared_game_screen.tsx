import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router';
import { full_fen, repair_fen, START_FEN } from '../chess/position_key';
import { game_document } from '../endpoints/game_document';
import type { Notation } from '../game/game_types';
import { game_title } from '../game/game_title';
import { board_shapes } from '../game/board_overlay';
import { end_of_line, next_choices, previous_node, start_of_variation } from '../game/navigation';
import { build_tree_index } from '../game/tree_index';
import { useScreenTitle } from '../app/use_screen_title';
import { usePreferences } from '../preferences/preferences_context';
import { GameBoard } from './game_board';
import { NotationPanel } from './notation_panel';
import { useGameKeys } from './use_game_keys';
import { VariationPicker } from './variation_picker';
import './game_page.css';

const nothing = () => undefined;

// A game opened through its public link: read-only, no account needed.
export default function SharedGameScreen() {
  const { t } = useTranslation();
  const { token = '' } = useParams();
  const [preferences] = usePreferences();
  const shared = useQuery({ queryKey: ['shared-game', token], queryFn: () => game_document.shared(token), retry: false });
  const index = useMemo(() => build_tree_index(shared.data?.nodes ?? []), [shared.data]);
  const [current, setCurrent] = useState<string | null>(null);
  const [flipped, setFlipped] = useState(false);
  const [picker, setPicker] = useState<ReturnType<typeof next_choices> | null>(null);
  const game = shared.data?.game;
  useScreenTitle(game ? game_title(game) || t('screens.sharedGame') : t('screens.sharedGame'));

  const node = current === null ? null : (index.by_id.get(current) ?? null);
  const position = node ? full_fen(node.fen, node) : repair_fen(game?.startingFen ?? START_FEN);
  const go = (target: string | null | undefined) => target !== undefined && setCurrent(target);
  const next = () => {
    const choices = next_choices(index, current);
    const [only] = choices;
    if (choices.length === 1 && only) setCurrent(only.id);
    else if (choices.length > 1) setPicker(choices);
  };
  useGameKeys(
    {
      previous: () => go(previous_node(index, current)),
      next,
      start_of_variation: () => go(start_of_variation(index, current)),
      end_of_line: () => go(end_of_line(index, current)),
      leave: nothing,
      flip: () => setFlipped(!flipped),
      edit_comment: nothing,
      nag_key: nothing,
      equal: nothing,
    },
    picker !== null,
  );
  const shapes = useMemo(() => board_shapes(node), [node]);

  if (shared.error) {
    return (
      <main className="shared-game">
        <p className="form-error" role="alert">
          {t('share.notFound')}
        </p>
      </main>
    );
  }
  if (!game) return <main className="shared-game" aria-busy="true" />;
  return (
    <main className="shared-game game-screen">
      <header className="game-header">
        <h1>{game_title(game)}</h1>
        <p className="breadcrumb">{[game.event, game.gameDate, game.result].filter(Boolean).join(' · ')}</p>
      </header>
      <div className="game-body">
        <div className="board-column">
          <GameBoard
            fen={position}
            revision={0}
            orientation={flipped ? 'black' : 'white'}
            last_move={node ? [node.moveUci.slice(0, 2), node.moveUci.slice(2, 4)] : null}
            dests={null}
            user_arrows={[]}
            pgn_arrows={shapes.arrows}
            squares={shapes.squares}
            badges={[]}
            can_draw={false}
            on_move={nothing}
            on_arrows={nothing}
            on_square_mark={nothing}
            on_board_menu={nothing}
          />
          {picker && (
            <VariationPicker
              choices={picker}
              notation={preferences.notation as Notation}
              on_pick={(id) => {
                setPicker(null);
                setCurrent(id);
              }}
              on_close={() => setPicker(null)}
            />
          )}
        </div>
        <div className="moves-column">
          <NotationPanel
            index={index}
            starting_comment={game.startingComment}
            result={game.result}
            current={current}
            can_edit={false}
            narrow={false}
            handlers={{ select: setCurrent, move_menu: nothing, edit_comment: nothing, edit_clock: nothing, comment_color_menu: nothing, show_clock_chart: nothing }}
          />
        </div>
      </div>
    </main>
  );
}
