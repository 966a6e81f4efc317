import { Chessground } from 'chessground';
import type { Api } from 'chessground/api';
import type { DrawBrush, DrawShape } from 'chessground/draw';
import type { Key } from 'chessground/types';
import { useBoardLook } from '../board/use_board_look';
import { useEffect, useRef, type MouseEvent as ReactMouseEvent, type ReactNode } from 'react';
import { in_check, side_to_move } from '../chess/board_moves';
import { square_offset } from './board_geometry';

export type Arrow = [string, string, string];

export interface SquareMark {
  sq: string;
  color: string;
  alpha: number;
}

export interface Badge {
  square: string;
  text: string;
  color: string;
  slot: number; // 0 top, 1 under it
}

export interface GameBoardProps {
  fen: string;
  revision: number; // bumped to put back a piece whose move was refused
  orientation: 'white' | 'black';
  last_move: [string, string] | null;
  dests: Map<string, string[]> | null; // null: nothing may be moved
  user_arrows: Arrow[];
  pgn_arrows: { from: string; to: string; color: string }[];
  squares: SquareMark[];
  badges: Badge[];
  can_draw: boolean;
  on_move: (from: string, to: string) => void;
  on_arrows: (arrows: Arrow[]) => void;
  on_square_mark: (square: string) => void;
  on_board_menu: (x: number, y: number) => void;
  // Drawn over the pieces, such as the engines' arrows.
  children?: ReactNode;
}

// The colours a right-drag draws with (plain, Shift/Ctrl, Alt, both), kept as they are stored.
const DRAW_COLORS = { green: '#34c759', red: '#eb4034', blue: '#3b82f6', yellow: '#facc15' } as const;

const brush_of = (hex: string) => `c${hex.replace('#', '').toLowerCase()}`;

function brushes_for(colors: string[]): Record<string, DrawBrush> {
  const out: Record<string, DrawBrush> = {};
  for (const [name, hex] of Object.entries(DRAW_COLORS)) out[name] = { key: name.charAt(0), color: hex, opacity: 0.85, lineWidth: 10 };
  for (const hex of colors) out[brush_of(hex)] = { key: brush_of(hex), color: hex, opacity: 0.85, lineWidth: 10 };
  return out;
}

function to_shapes(arrows: Arrow[]): DrawShape[] {
  return arrows.map(([from, to, color]) => ({ orig: from as Key, dest: to as Key, brush: brush_of(color) }));
}

// chessground draws; this component keeps it in step with the props and reports what the user does.
export function GameBoard(props: GameBoardProps) {
  const element = useRef<HTMLDivElement>(null);
  const api = useRef<Api | null>(null);
  const look = useBoardLook();
  const latest = useRef(props);
  latest.current = props;
  // Whether the move made since the position was last set has been told.
  const told = useRef(false);

  useEffect(() => {
    if (!element.current) return;
    const tell = (from: string, to: string) => {
      if (told.current) return;
      told.current = true;
      latest.current.on_move(from, to);
    };
    // chessground tells of a move on a timer, which the browser runs after drawing the next frame. Read
    // at the pointer's release, the answer to the move is drawn in the frame that shows it.
    const seen = () => {
      const state = api.current?.state;
      const [from, to] = state?.lastMove ?? [];
      // A user's move clears the legal moves until the position is set again.
      if (state?.movable.dests === undefined && from && to) tell(from, to);
    };
    api.current = Chessground(element.current, {
      coordinates: true,
      animation: { enabled: true, duration: 120 },
      movable: { free: false, showDests: true, events: { after: tell } },
      premovable: { enabled: false },
      draggable: { showGhost: true },
      drawable: {
        enabled: true,
        eraseOnClick: false,
        onChange: (shapes) => {
          // A right-click marks a square through the page, never as a chessground circle.
          const circles = shapes.filter((shape) => !shape.dest);
          if (circles.length > 0) {
            api.current?.setShapes(to_shapes(latest.current.user_arrows));
            for (const circle of circles) latest.current.on_square_mark(circle.orig);
            return;
          }
          const brushes = api.current?.state.drawable.brushes;
          latest.current.on_arrows(shapes.map((shape) => [shape.orig, shape.dest ?? shape.orig, brushes?.[shape.brush ?? 'green']?.color ?? DRAW_COLORS.green]));
        },
      },
    });
    // After chessground's own listeners: a drop ends on the document, a click on a target square on the board.
    const listening = new AbortController();
    for (const name of ['mouseup', 'touchend']) document.addEventListener(name, seen, { signal: listening.signal });
    for (const name of ['mousedown', 'touchstart']) element.current.addEventListener(name, seen, { signal: listening.signal });
    return () => {
      listening.abort();
      api.current?.destroy();
    };
  }, []);

  const { fen, revision, orientation, last_move, dests, user_arrows, pgn_arrows, can_draw } = props;
  useEffect(() => {
    const board = api.current;
    if (!board) return;
    const colors = [...user_arrows.map((a) => a[2]), ...pgn_arrows.map((a) => a.color)];
    board.set({
      fen,
      orientation,
      turnColor: side_to_move(fen),
      lastMove: last_move ? (last_move as Key[]) : undefined,
      check: in_check(fen),
      movable: { color: dests ? side_to_move(fen) : undefined, dests: (dests ?? new Map()) as Map<Key, Key[]> },
      drawable: { enabled: can_draw, brushes: brushes_for(colors) as never },
    });
    told.current = false;
    board.setShapes(to_shapes(user_arrows));
    const drawn = new Set(user_arrows.map(([from, to]) => `${from}${to}`));
    board.setAutoShapes(
      pgn_arrows.filter((a) => !drawn.has(`${a.from}${a.to}`)).map((a) => ({ orig: a.from as Key, dest: a.to as Key, brush: brush_of(a.color) })),
    );
  }, [fen, revision, orientation, last_move, dests, user_arrows, pgn_arrows, can_draw]);

  // Shift + right click opens the board menu; chessground must not start a drawing for it.
  function capture_down(event: ReactMouseEvent) {
    if (event.button === 2 && event.shiftKey) event.stopPropagation();
  }
  function context_menu(event: ReactMouseEvent) {
    event.preventDefault();
    if (event.shiftKey) latest.current.on_board_menu(event.clientX, event.clientY);
  }

  return (
    <div className={`game-board ${look.class_name}`} style={look.style} onMouseDownCapture={capture_down} onContextMenu={context_menu} data-testid="game-board">
      <div ref={element} className="cg-host" />
      <div className="board-overlay" aria-hidden>
        {props.squares.map((mark) => (
          <div
            key={mark.sq}
            className="square-mark"
            data-square={mark.sq}
            style={{ ...percent(square_offset(mark.sq, orientation)), background: mark.color, opacity: mark.alpha }}
          />
        ))}
        {props.badges.map((badge) => (
          <div key={`${badge.slot}`} className={`glyph-badge slot-${badge.slot}`} style={{ ...percent(square_offset(badge.square, orientation)), background: badge.color }}>
            {badge.text}
          </div>
        ))}
      </div>
      {props.children}
    </div>
  );
}

const percent = ({ left, top }: { left: number; top: number }) => ({ left: `${left}%`, top: `${top}%` });
