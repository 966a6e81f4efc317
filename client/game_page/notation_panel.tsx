import { Fragment, memo, useEffect, useMemo, useRef, useState, type CSSProperties, type MouseEvent as ReactMouseEvent, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { nag_glyph } from '../chess/nags';
import { figurines_on_screen } from '../chess/figurine_sets';
import { san_display } from '../chess/san_display';
import type { ClockDisplay, MoveNode, Notation } from '../game/game_types';
import { clock_text, comment_color, comment_folds, comment_segments, compact_clock_comment, eval_text } from '../game/move_display';
import { build_notation, type NotationItem } from '../game/notation_list';
import type { TreeIndex } from '../game/tree_index';
import type { FigurineSet } from '../preferences/preferences';
import { usePreferences } from '../preferences/preferences_context';

export interface NotationHandlers {
  select: (id: string | null) => void;
  move_menu: (node: MoveNode, event: ReactMouseEvent) => void;
  edit_comment: (node: MoveNode | null) => void;
  edit_clock: (node: MoveNode) => void;
  comment_color_menu: (node: MoveNode, slot: 'before' | 'after', event: ReactMouseEvent) => void;
  // Null while the main line has too few clock times to draw: a click on a clock then picks its move.
  show_clock_chart: (() => void) | null;
}

interface Props {
  index: TreeIndex;
  starting_comment: string | null;
  result: string | null;
  current: string | null;
  can_edit: boolean;
  narrow: boolean;
  handlers: NotationHandlers;
}

const FAST_MOVES_MS = 350;

// The moves of the game as text: main line, variations in parentheses, comments, clocks and marks.
export function NotationPanel({ index, starting_comment, result, current, can_edit, narrow, handlers }: Props) {
  const [preferences] = usePreferences();
  const items = useMemo(() => build_notation(index, starting_comment, result), [index, starting_comment, result]);
  const list = useRef<HTMLDivElement>(null);
  const last_scroll = useRef(0);

  useEffect(() => {
    const element = list.current?.querySelector<HTMLElement>('[data-current="true"]');
    if (!element) return;
    const now = Date.now();
    const behavior = now - last_scroll.current < FAST_MOVES_MS ? 'instant' : 'smooth';
    last_scroll.current = now;
    const after = element.nextElementSibling?.classList.contains('comment') ? element.nextElementSibling : element;
    after.scrollIntoView({ block: 'nearest', behavior });
    element.scrollIntoView({ block: 'nearest', behavior });
  }, [current]);

  const colors = preferences.moveColors;
  const style = {
    '--move-main': colors.main || undefined,
    '--move-comment': colors.comment || undefined,
    '--move-var1': colors.var1 || undefined,
    '--move-var2': colors.var2 || undefined,
    '--move-var3': colors.var3 || undefined,
    '--comment-size': `${preferences.commentTextSize}px`,
  } as CSSProperties;

  const settings = useMemo<RenderSettings>(
    () => ({
      index,
      can_edit,
      narrow,
      handlers,
      notation: preferences.notation as Notation,
      figurines: preferences.figurineSet,
      clock_display: preferences.clockDisplay as ClockDisplay,
      show_evals: preferences.showEvals,
      side_letter: preferences.clockSideLetter,
    }),
    [index, can_edit, narrow, handlers, preferences.notation, preferences.figurineSet, preferences.clockDisplay, preferences.showEvals, preferences.clockSideLetter],
  );
  return (
    <div className="notation" ref={list} style={style} data-testid="notation">
      <span className={`notation-start${current === null ? ' current' : ''}`} onClick={() => handlers.select(null)} />
      {render_items(items, settings, current)}
    </div>
  );
}

interface RenderSettings {
  index: TreeIndex;
  can_edit: boolean;
  narrow: boolean;
  handlers: NotationHandlers;
  notation: Notation;
  figurines: FigurineSet;
  clock_display: ClockDisplay;
  show_evals: boolean;
  side_letter: boolean;
}

// Items are flat; open and close markers become nested spans so variations can be styled by depth.
function render_items(items: NotationItem[], s: RenderSettings, current: string | null): ReactNode[] {
  const root: ReactNode[] = [];
  const stack: { children: ReactNode[]; depth: number }[] = [];
  items.forEach((item, i) => {
    const top = stack.at(-1)?.children ?? root;
    if (item.kind === 'open') {
      stack.push({ children: [], depth: item.depth });
    } else if (item.kind === 'close') {
      const { children, depth } = stack.pop() ?? { children: [], depth: 1 };
      (stack.at(-1)?.children ?? root).push(
        <span key={`v${i}`} className={`variation depth-${Math.min(depth, 3)}${depth === 1 ? ' block' : ''}`}>
          ({children})
        </span>,
      );
    } else if (item.kind === 'move') {
      top.push(<MoveItem key={item.node.id} item={item} s={s} is_current={item.node.id === current} />);
    } else if (item.kind === 'comment') {
      top.push(<CommentItem key={`c${i}`} item={item} s={s} is_current={item.node_id !== null && item.node_id === current} />);
    } else {
      top.push(
        <span key="result" className="notation-result">
          {item.text}
        </span>,
      );
    }
  });
  // An unbalanced list still shows every move.
  for (let open = stack.pop(); open; open = stack.pop()) (stack.at(-1)?.children ?? root).push(...open.children);
  return root;
}

// Memoised: moving through the game re-renders only the moves whose highlight changes.
const MoveItem = memo(function MoveItem({ item, s, is_current }: { item: Extract<NotationItem, { kind: 'move' }>; s: RenderSettings; is_current: boolean }) {
  const { t } = useTranslation();
  const node = item.node;
  const glyphs = [node.nag, node.nag2, node.cbAnnotations?.nag3].filter((n): n is number => typeof n === 'number').map(nag_glyph).join('');
  const ev = s.show_evals ? eval_text(node.cbAnnotations?.eval) : null;
  const letters = s.side_letter ? { white: t('game.clockWhite'), black: t('game.clockBlack') } : null;
  const clock = clock_text(s.index, node, s.clock_display, s.narrow, letters);
  const drawn = !!(node.boardAnnotations?.arrows?.length || Object.keys(node.boardAnnotations?.squares ?? {}).length);
  const from_pgn = !!(node.cbAnnotations?.arrows?.length || node.cbAnnotations?.squares?.length);
  const menu = (event: ReactMouseEvent) => s.handlers.move_menu(node, event);
  return (
    <span
      className={`move${item.main_line ? ' main' : ''}${is_current ? (item.main_line ? ' current' : ' current side') : ''}`}
      data-node-id={node.id}
      data-current={is_current || undefined}
      onClick={() => s.handlers.select(node.id)}
      onContextMenu={menu}
      onDoubleClick={() => s.can_edit && s.handlers.edit_comment(node)}
    >
      {item.number && <span className={`move-number${item.bold_number ? ' bold' : ''}`}>{item.number}</span>}
      <span className="san">{figurines_on_screen(san_display(node.moveSan, s.notation), s.figurines)}</span>
      {glyphs && <span className="glyphs">{glyphs}</span>}
      {ev && <span className="eval">{ev}</span>}
      {clock && (
        <span
          className="clock"
          onClick={(event) => {
            const show = s.handlers.show_clock_chart;
            if (!show) return;
            event.stopPropagation();
            show();
          }}
          onContextMenu={(event) => {
            if (!s.can_edit) return;
            event.preventDefault();
            event.stopPropagation();
            s.handlers.edit_clock(node);
          }}
        >
          {clock}
        </span>
      )}
      {drawn && <span className="mark user-mark" title={t('game.drawingsMark')} />}
      {from_pgn && <span className="mark pgn-mark" title={t('game.pgnDrawingsMark')} />}
      {node.tags.map((tag) => (
        <span key={tag.id} className="move-tag" style={{ background: tag.color }}>
          {tag.name}
        </span>
      ))}
    </span>
  );
});

const CommentItem = memo(function CommentItem({ item, s, is_current }: { item: Extract<NotationItem, { kind: 'comment' }>; s: RenderSettings; is_current: boolean }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const node = item.node_id === null ? null : (s.index.by_id.get(item.node_id) ?? null);
  const slot = item.slot === 'start' ? null : item.slot;
  const color = node && slot ? comment_color(node, slot) : null;
  const compact = compact_clock_comment(item.text);
  const foldable = s.narrow && !compact && comment_folds(item.text) && !is_current;
  const text = compact ?? item.text;
  const menu = (event: ReactMouseEvent) => {
    if (node && slot && s.can_edit) s.handlers.comment_color_menu(node, slot, event);
  };
  return (
    <span
      className={`comment${foldable && !open ? ' folded' : ''}${item.main_line ? ' main' : ''}`}
      style={color ? { color } : undefined}
      onContextMenu={menu}
      onDoubleClick={() => s.can_edit && s.handlers.edit_comment(node)}
    >
      {compact
        ? text
        : comment_segments(text).map((part, i) =>
            'game_id' in part ? (
              <Link key={i} to={`/games/${part.game_id}`}>
                {part.text}
              </Link>
            ) : (
              <Fragment key={i}>{part.text}</Fragment>
            ),
          )}
      {foldable && (
        <button type="button" className="link-button fold" onClick={() => setOpen(!open)}>
          {open ? t('game.less') : t('game.more')}
        </button>
      )}
    </span>
  );
});
