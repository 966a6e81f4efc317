import { useMemo, useState } from 'react';
import { find_node_by_position } from '../chess/find_node';
import { full_fen, repair_fen, START_FEN } from '../chess/position_key';
import { board_shapes } from '../game/board_overlay';
import type { GameHeader, MoveNode, Notation } from '../game/game_types';
import { end_of_line, next_choices, previous_node, start_of_variation } from '../game/navigation';
import { build_tree_index, type TreeIndex } from '../game/tree_index';
import { usePreferences } from '../preferences/preferences_context';
import { GameBoard } from './game_board';
import { MoveButtons } from './move_buttons';
import { NotationPanel } from './notation_panel';
import { useGameKeys } from './use_game_keys';
import { VariationPicker } from './variation_picker';

const nothing = () => undefined;
const NO_HANDLERS = { move_menu: nothing, edit_comment: nothing, edit_clock: nothing, comment_color_menu: nothing, show_clock_chart: null };

// The main-line child, or failing that the first one.
function main_child(index: TreeIndex, current: string | null): MoveNode | undefined {
  const children = next_choices(index, current);
  return children.find((child) => child.isMainLine) ?? children[0];
}

// A game shown for reading only: board, moves, the move buttons and keys. With `picker` the right arrow
// asks which continuation to take; without, it follows the main line. With `start_fen` it opens where
// the game reaches that position.
export function GameViewer({ header, nodes, picker, start_fen }: { header: GameHeader; nodes: MoveNode[]; picker: boolean; start_fen?: string }) {
  const [preferences] = usePreferences();
  const index = useMemo(() => build_tree_index(nodes), [nodes]);
  const [current, setCurrent] = useState<string | null>(() => (start_fen ? (find_node_by_position(nodes, start_fen)?.id ?? null) : null));
  const [flipped, setFlipped] = useState(false);
  const [choices, setChoices] = useState<MoveNode[] | null>(null);
  const node = current === null ? null : (index.by_id.get(current) ?? null);
  const position = node ? full_fen(node.fen, node) : repair_fen(header.startingFen ?? START_FEN);
  const shapes = useMemo(() => board_shapes(node), [node]);
  const go = (target: string | null | undefined) => target !== undefined && setCurrent(target);

  function next() {
    const all = next_choices(index, current);
    if (picker && all.length > 1) return setChoices(all);
    const child = main_child(index, current);
    if (child) setCurrent(child.id);
  }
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
    choices !== null,
  );
  const handlers = useMemo(() => ({ ...NO_HANDLERS, select: setCurrent }), []);

  return (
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
        {choices && (
          <VariationPicker
            choices={choices}
            notation={preferences.notation as Notation}
            on_pick={(id) => {
              setChoices(null);
              setCurrent(id);
            }}
            on_close={() => setChoices(null)}
          />
        )}
        <MoveButtons
          on_start={() => setCurrent(null)}
          on_previous={() => go(previous_node(index, current))}
          on_next={next}
          on_end={() => setCurrent(end_of_line(index, current))}
          on_flip={() => setFlipped(!flipped)}
        />
      </div>
      <div className="moves-column">
        <NotationPanel index={index} starting_comment={header.startingComment} result={header.result} current={current} can_edit={false} narrow={false} handlers={handlers} />
      </div>
    </div>
  );
}
