import { UnstyledButton } from '@mantine/core';
import { move_label } from '../chess/move_numbers';
import type { MoveNode } from '../game/game_types';

// A drilled line's moves with their comments, each a button to that move; `at`: how many are shown, if any.
export function DrillMoves({ moves, at, on_go }: { moves: MoveNode[]; at: number | null; on_go: (count: number) => void }) {
  return moves.map((node, index) => (
    <span key={node.id} className="drill-move">
      {node.commentBefore && <em>{node.commentBefore} </em>}
      <UnstyledButton fw={700} onClick={() => on_go(index + 1)} data-current={index + 1 === at || undefined}>
        {move_label(node, 'san')}
      </UnstyledButton>
      {node.commentAfter && <em> {node.commentAfter}</em>}{' '}
    </span>
  ));
}
