import { Chessground } from 'chessground';
import type { Api } from 'chessground/api';
import type { Key } from 'chessground/types';
import { useBoardLook } from '../board/use_board_look';
import { useEffect, useRef, useState } from 'react';
import { in_check, legal_dests, side_to_move } from '../chess/board_moves';

export interface TreeBoardProps {
  fen: string;
  last_move: [string, string] | null;
  arrows: { from: string; to: string }[];
  // False puts the piece back: only moves some game played are taken.
  on_move: (from: string, to: string) => boolean;
}

// The position being read; a piece may be moved, and the page decides whether the move counts.
export function TreeBoard({ fen, last_move, arrows, on_move }: TreeBoardProps) {
  const element = useRef<HTMLDivElement>(null);
  const api = useRef<Api | null>(null);
  const look = useBoardLook();
  const latest = useRef(on_move);
  latest.current = on_move;
  const [refused, setRefused] = useState(0);

  useEffect(() => {
    if (!element.current) return;
    api.current = Chessground(element.current, {
      coordinates: true,
      animation: { enabled: true, duration: 120 },
      movable: { free: false, showDests: true, events: { after: (from, to) => !latest.current(from, to) && setRefused((n) => n + 1) } },
      premovable: { enabled: false },
      drawable: { enabled: false },
    });
    return () => api.current?.destroy();
  }, []);

  useEffect(() => {
    const turn = side_to_move(fen);
    api.current?.set({
      fen,
      turnColor: turn,
      lastMove: last_move ? (last_move as Key[]) : undefined,
      check: in_check(fen),
      movable: { color: turn, dests: legal_dests(fen) as Map<Key, Key[]> },
    });
    api.current?.setAutoShapes(arrows.map((arrow) => ({ orig: arrow.from as Key, dest: arrow.to as Key, brush: 'green' })));
  }, [fen, last_move, arrows, refused]);

  return (
    <div className={`tree-board ${look.class_name}`} style={look.style} data-testid="tree-board" data-fen={fen}>
      <div ref={element} className="cg-host" />
    </div>
  );
}
