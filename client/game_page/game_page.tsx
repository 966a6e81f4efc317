import { Alert, Button, Group, Loader } from '@mantine/core';
import { useCallback, useEffect, useMemo, useRef, useState, type MouseEvent as ReactMouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useSearchParams } from 'react-router';
import { legal_dests } from '../chess/board_moves';
import { find_node_by_position } from '../chess/find_node';
import { push_nag_key, suffix_nag, type NagKeyBuffer } from '../chess/nags';
import { full_fen, repair_fen, START_FEN } from '../chess/position_key';
import { games } from '../endpoints/games';
import type { ExplorerScope } from '../endpoints/positions';
import { ReferenceExplorer } from '../explorer/reference_explorer';
import { RepertoirePanel } from '../training/repertoire_panel';
import { TaskBanner } from '../training/task_banner';
import { useTaskLink } from '../training/use_task_link';
import { board_shapes, glyph_badges } from '../game/board_overlay';
import { clock_series } from '../game/charts';
import { ancestry, current_after_removal, nearest_kept, type NodeRemoval } from '../game/current_after_edit';
import type { MoveNode, Notation } from '../game/game_types';
import { game_title, players_file_name } from '../game/game_title';
import { end_of_line, escape_target, next_choices, previous_node, start_of_variation } from '../game/navigation';
import { looks_like_pgn } from '../game/paste_rules';
import { children_of } from '../game/tree_index';
import { comment_color } from '../game/move_display';
import { useContextMenu } from '../app/frame/context_menu_host';
import { useScreenTitle } from '../app/use_screen_title';
import { useRecordRecentGame } from '../games/use_recent_games';
import { ApiError } from '../platform/api';
import { usePreferences } from '../preferences/preferences_context';
import { useNarrowScreen } from '../collections/use_narrow_screen';
import { AnnotationBar } from './annotation_bar';
import { useBoardLook } from '../board/use_board_look';
import { board_menu_items } from './board_menu';
import { ClockDialog } from './clock_dialog';
import { comment_color_items } from './comment_color_menu';
import { CommentDialog } from './comment_dialog';
import { DeferredMount } from './deferred_mount';
import { ExerciseDialog } from './exercise_dialog';
import { GameBoard, type Badge } from './game_board';
import { GameCharts, game_players } from './game_charts';
import { GameHeaderBar } from './game_header_bar';
import { MoveButtons } from './move_buttons';
import { move_menu_items } from './move_menu';
import { NotationPanel } from './notation_panel';
import { PanelLayoutView } from './panel_layout_view';
import { PromotionPicker } from './promotion_picker';
import { remember_tab_state, tab_state } from './game_tabs';
import { useDrawings } from './use_drawings';
import { useGameCrumbs } from './use_game_crumbs';
import { useGameDocument } from './use_game_document';
import { useGameKeys } from './use_game_keys';
import { useMoveEntry } from './use_move_entry';
import { useMoveTags } from './use_move_tags';
import { useNodeActions } from './use_node_actions';
import { game_notice } from './game_notice';
import { VariationPicker } from './variation_picker';
import { EngineArrowsLayer } from '../engine/engine_arrows_layer';
import { EnginePanel } from '../engine/engine_panel';
import { EngineStrip } from '../engine/engine_strip';
import { useAnalysisController } from '../engine/use_analysis_controller';
import { EngineSwitch } from './engine_switch';
import { useEngineView } from './use_engine_view';
import { useAllInOne } from './use_all_in_one';
import { usePanelLayout } from './use_panel_layout';

const NAG_KEY_WAIT_MS = 260;
const REFERENCE: ExplorerScope = { kind: 'reference' };
const MY_GAMES: ExplorerScope = { kind: 'mine' };

type Overlay =
  | { kind: 'comment'; node: MoveNode | null }
  | { kind: 'clock'; node: MoveNode }
  | { kind: 'picker'; choices: MoveNode[] }
  | { kind: 'exercise'; node: MoveNode | null }
  | { kind: 'dialog' };

interface Props {
  id: string;
  // The game answered "not found": deleted for good elsewhere, or access withdrawn.
  on_missing: (id: string) => void;
  on_deleted: (id: string) => void;
}

// One game: the board, its moves and every edit a user makes to them.
export function GamePage({ id, on_missing, on_deleted }: Props) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const [preferences] = usePreferences();
  const narrow = useNarrowScreen();
  const { header, moves, index, refetch } = useGameDocument(id);
  const open_menu = useContextMenu();
  const board_look = useBoardLook();
  const saved = tab_state(id);
  const [current, setCurrent] = useState<{ id: string | null; fen?: string }>({ id: saved?.current ?? null });
  const [flipped, setFlipped] = useState<boolean | null>(saved?.flipped ?? null);
  const [overlay, setOverlay] = useState<Overlay | null>(null);
  const [replacing, setReplacing] = useState<MoveNode | null>(null);
  const [repeat, setRepeat] = useState(false);
  const [chart, setChart] = useState(false);
  const nag_buffer = useRef<NagKeyBuffer>({ nodeId: null, keys: '' });
  const nag_timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const deep_link_done = useRef(false);
  const layout = usePanelLayout();

  const game = header.data;
  const can_edit = !!game && (game.role === 'editor' || game.role === 'admin') && !game.snapshot;
  const node = current.id === null ? null : (index.by_id.get(current.id) ?? null);
  const starting = repair_fen(game?.startingFen ?? START_FEN);
  const position = node ? full_fen(node.fen, node) : current.id !== null && current.fen ? full_fen(current.fen) : starting;
  const orientation = (flipped ?? game?.isRepertoireBlack ?? false) ? 'black' : 'white';
  const [arrow_held, setArrowHeld] = useState(false);
  const engine = useAnalysisController(position, arrow_held);
  const engine_view = useEngineView(layout, engine);
  useAllInOne(layout);

  const missing = [header.error, moves.error].some((error) => error instanceof ApiError && error.status === 404);
  useEffect(() => {
    if (missing) on_missing(id);
  }, [missing, on_missing, id]);

  useScreenTitle(game ? game_title(game) : t('screens.game'));
  useGameCrumbs(game);
  useRecordRecentGame(game ? { id, name: game_title(game) || t('screens.game') } : null);
  useEffect(() => remember_tab_state(id, { current: current.id, flipped }), [id, current.id, flipped]);

  // A `fen` deep link picks its node once the nodes are there.
  useEffect(() => {
    const fen = params.get('fen');
    if (deep_link_done.current || !fen || !moves.data) return;
    deep_link_done.current = true;
    const found = find_node_by_position(moves.data, fen);
    if (found) setCurrent({ id: found.id });
  }, [params, moves.data]);

  // A game opened from a task starts at the task's position.
  const to_task = useCallback((node_id: string, black_side: boolean) => {
    setCurrent({ id: node_id });
    if (black_side) setFlipped(true);
  }, []);
  const task = useTaskLink(params.get('task'), id, moves.data, to_task);

  // The current node's way back to the start, kept while the list holds it. A position given with
  // its node (a move just added) stands only until the list holds that node; a node gone from the
  // list (removed in another tab) gives way to its nearest ancestor still there.
  const ancestors = useRef<string[]>([]);
  useEffect(() => {
    if (!moves.data || current.id === null) return;
    if (index.by_id.has(current.id)) {
      ancestors.current = ancestry(index, current.id);
      if (current.fen) setCurrent({ id: current.id });
    } else if (!current.fen) {
      setCurrent({ id: ancestors.current[0] === current.id ? nearest_kept(ancestors.current, index) : null });
    }
  }, [moves.data, index, current]);

  const go_to = useCallback((target: string | null, fen?: string) => setCurrent({ id: target, fen }), []);
  const hold_keys = useCallback((held: boolean) => setOverlay(held ? { kind: 'dialog' } : null), []);
  const after_removal = useCallback(
    (removal: NodeRemoval, target: MoveNode) => setCurrent((now) => ({ id: current_after_removal(index, now.id, removal, target) })),
    [index],
  );

  // Replace mode lasts while the current position stays the parent of the move being replaced.
  useEffect(() => {
    if (replacing && current.id !== replacing.parentId) setReplacing(null);
  }, [current.id, replacing]);

  const open_game = useCallback((gameId: string) => void navigate(`/games/${encodeURIComponent(gameId)}`), [navigate]);
  const refetch_moves = useCallback(() => refetch({ moves: true }), [refetch]);
  const actions = useNodeActions({ game_id: id, refetch, after_removal });
  const drawings = useDrawings(id, node);
  const move_tags = useMoveTags();
  const entry = useMoveEntry({
    game_id: id,
    index,
    current: current.id,
    position,
    can_edit,
    repeat_as_variation: repeat,
    replacing,
    go_to,
    end_replace: () => setReplacing(null),
    refetch: refetch_moves,
  });

  function next() {
    const choices = next_choices(index, current.id);
    const [only] = choices;
    if (choices.length === 1 && only) go_to(only.id);
    else if (choices.length > 1) setOverlay({ kind: 'picker', choices });
  }

  function leave() {
    const target = escape_target(params.get('return'), game?.databaseId ?? null);
    navigate(target);
  }

  function nag_key(key: '!' | '?') {
    if (!can_edit || !node) return;
    nag_buffer.current = push_nag_key(nag_buffer.current, node.id, key);
    clearTimeout(nag_timer.current);
    const target = node;
    nag_timer.current = setTimeout(() => {
      const nag = suffix_nag(nag_buffer.current.keys);
      nag_buffer.current = { nodeId: null, keys: '' };
      if (nag !== null) void actions.toggle_nag(target, nag);
    }, NAG_KEY_WAIT_MS);
  }
  useEffect(() => () => clearTimeout(nag_timer.current), []);

  const blocked = overlay !== null || entry.promotion !== null;
  useGameKeys(
    {
      previous: () => {
        const target = previous_node(index, current.id);
        if (target !== undefined) go_to(target);
      },
      next,
      start_of_variation: () => {
        const target = start_of_variation(index, current.id);
        if (target !== undefined) go_to(target);
      },
      end_of_line: () => go_to(end_of_line(index, current.id)),
      leave,
      flip: () => setFlipped(orientation === 'white'),
      edit_comment: () => can_edit && setOverlay({ kind: 'comment', node }),
      nag_key,
      equal: () => can_edit && node && void actions.toggle_nag(node, 10),
      threat: () => engine.threatAvailable && engine.toggleThreat(),
      hold: setArrowHeld,
    },
    blocked,
  );

  // Pasted PGN outside a text field merges at the current move.
  useEffect(() => {
    function paste(event: ClipboardEvent) {
      const target = event.target as HTMLElement | null;
      if (target && (target.isContentEditable || ['INPUT', 'TEXTAREA'].includes(target.tagName))) return;
      const text = event.clipboardData?.getData('text/plain') ?? '';
      if (!looks_like_pgn(text)) return;
      event.preventDefault();
      if (!can_edit) return game_notice('merge', t('ctx.pasteNeedsEditor'), 'error');
      void actions.merge(text, current.id);
    }
    document.addEventListener('paste', paste);
    return () => document.removeEventListener('paste', paste);
  }, [actions, can_edit, current.id, t]);

  // Menus and buttons read the page as it is when used, so the notation's handlers and the tools around
  // the board stay the same objects while moving and do not redraw on every move.
  const latest = useRef({ can_edit, move_tags, actions, index, current: current.id, node, position, orientation, next });
  latest.current = { can_edit, move_tags, actions, index, current: current.id, node, position, orientation, next };
  const move_buttons = useMemo(
    () => ({
      on_start: () => go_to(null),
      on_previous: () => go_to(previous_node(latest.current.index, latest.current.current) ?? null),
      on_next: () => latest.current.next(),
      on_end: () => go_to(end_of_line(latest.current.index, latest.current.current)),
      on_flip: () => setFlipped(latest.current.orientation === 'white'),
    }),
    [go_to],
  );
  const annotation_tools = useMemo(
    () => ({
      on_nag: (nag: number) => {
        const { node: target, actions: now } = latest.current;
        if (target) void now.toggle_nag(target, nag);
      },
      on_symbol: (nag: number | null) => {
        const { node: target, actions: now } = latest.current;
        if (target) void now.set_symbol(target, nag);
      },
      on_comment: () => setOverlay({ kind: 'comment', node: latest.current.node }),
      on_clock: () => {
        const target = latest.current.node;
        if (target) setOverlay({ kind: 'clock', node: target });
      },
      on_repeat_toggle: () => setRepeat((on) => !on),
    }),
    [],
  );
  const current_position = useCallback(() => latest.current.position, []);
  const paste_engine_line = useCallback((pgn: string) => void latest.current.actions.merge(pgn, latest.current.current), []);
  const toggle_chart = useCallback(() => setChart((shown) => !shown), []);
  const open_move_menu = useCallback(
    (target: MoveNode, event: ReactMouseEvent) => {
      const now = latest.current;
      const items = move_menu_items(t, {
        node: target,
        can_edit: now.can_edit,
        tags: now.move_tags,
        actions: now.actions,
        on_comment: () => setOverlay({ kind: 'comment', node: target }),
        on_clock: () => setOverlay({ kind: 'clock', node: target }),
        on_exercise: () => setOverlay({ kind: 'exercise', node: target }),
        on_replace: () => {
          setReplacing(target);
          go_to(target.parentId);
        },
      });
      open_menu(event, t('annotation.moveMenu'), items);
    },
    [open_menu, go_to, t],
  );
  const open_color_menu = useCallback(
    (target: MoveNode, slot: 'before' | 'after', event: ReactMouseEvent) => {
      const pick = (color: string | null) => void latest.current.actions.set_comment_color(target, slot, color);
      open_menu(event, t('commentColor.title'), comment_color_items(t, comment_color(target, slot), pick));
    },
    [open_menu, t],
  );
  const notation_handlers = useMemo(
    () => ({
      select: (target: string | null) => go_to(target),
      move_menu: open_move_menu,
      edit_comment: (target: MoveNode | null) => setOverlay({ kind: 'comment', node: target }),
      edit_clock: (target: MoveNode) => setOverlay({ kind: 'clock', node: target }),
      comment_color_menu: open_color_menu,
      show_clock_chart: clock_series(index.main_line) ? () => setChart(true) : null,
    }),
    [go_to, index, open_move_menu, open_color_menu],
  );
  const dests = useMemo(() => (can_edit || index.by_id.size > 0 ? legal_dests(position) : null), [can_edit, index, position]);
  const shown = node ? { ...node, boardAnnotations: { arrows: drawings.arrows, squares: drawings.squares } } : null;
  const overlays = useMemo(() => board_shapes(shown), [shown?.id, drawings.arrows, drawings.squares, node?.cbAnnotations]);
  const pgn_arrows = useMemo(() => board_shapes(node ? { ...node, boardAnnotations: null } : null).arrows, [node]);
  const badges = badge_list(glyph_badges(node, preferences.showBoardGlyphs));
  const last_move = useMemo<[string, string] | null>(() => (node ? [node.moveUci.slice(0, 2), node.moveUci.slice(2, 4)] : null), [node]);

  if (header.error || moves.error) {
    return (
      <div className="game-screen">
        <Alert color="red" variant="light" role="alert">
          {(header.error ?? moves.error)?.message}
        </Alert>
      </div>
    );
  }
  if (!game || !moves.data)
    return (
      <div className="game-screen" aria-busy="true">
        <Loader size="sm" m="md" />
      </div>
    );

  // The board says only where it was clicked.
  const board_menu = (x: number, y: number) =>
    open_menu(
      new MouseEvent('contextmenu', { clientX: x, clientY: y }),
      t('board.menu'),
      board_menu_items(t, {
        fen: position,
        orientation,
        file_name: players_file_name(game),
        on_flip: () => setFlipped(orientation === 'white'),
        on_exercise: () => setOverlay({ kind: 'exercise', node }),
        look: board_look,
      }),
    );

  return (
    <div className={`game-screen${narrow ? ' narrow' : ''}`}>
      <GameHeaderBar
        game={game}
        index={index}
        can_edit={can_edit}
        position={current_position}
        orientation={orientation}
        on_chart={toggle_chart}
        on_dialog={hold_keys}
        on_deleted={on_deleted}
      />
      {task && <TaskBanner task={task} />}
      {replacing && (
        <Alert variant="light" role="status" py="xs">
          <Group justify="space-between" wrap="nowrap">
            {t('annotation.replaceBanner', { move: replacing.moveSan })}
            <Button size="xs" variant="default" onClick={() => go_to(replacing.id)}>
              {t('common.cancel')}
            </Button>
          </Group>
        </Alert>
      )}
      <PanelLayoutView
        layout={layout}
        board={
          <>
            <GameBoard
              fen={position}
              revision={entry.revision}
              orientation={orientation}
              last_move={last_move}
              dests={dests}
              user_arrows={drawings.arrows}
              pgn_arrows={pgn_arrows}
              squares={overlays.squares}
              badges={badges}
              can_draw={can_edit && node !== null}
              on_move={entry.play}
              on_arrows={drawings.set_arrows}
              on_square_mark={drawings.mark_square}
              on_board_menu={board_menu}
            >
              <EngineArrowsLayer controller={engine} orientation={orientation} />
            </GameBoard>
            {narrow && engine.anyOn && <EngineStrip controller={engine} flipped={orientation === 'black'} notation={preferences.notation as Notation} />}
            {entry.promotion && <PromotionPicker color={entry.promotion.color} on_choose={entry.choose_promotion} />}
            {overlay?.kind === 'picker' && (
              <VariationPicker
                choices={overlay.choices}
                notation={preferences.notation as Notation}
                on_pick={(target) => {
                  setOverlay(null);
                  go_to(target);
                }}
                on_close={() => setOverlay(null)}
              />
            )}
            {/* The moves show first; the tools under the board follow a render later. */}
            <DeferredMount>
              <Group gap={4} justify="center" wrap="nowrap">
                <MoveButtons {...move_buttons} />
                <EngineSwitch on={engine_view.on} on_toggle={engine_view.toggle} />
              </Group>
              {can_edit && <AnnotationBar node={node} repeat_as_variation={repeat} {...annotation_tools} />}
            </DeferredMount>
          </>
        }
        views={{
          ...(engine_view.on && {
            engine: { title: t('game.panelEngine'), body: <EnginePanel controller={engine} paste={can_edit ? paste_engine_line : null} /> },
          }),
          moves: {
            title: t('game.panelMoves'),
            body: (
              <>
                <NotationPanel
                  index={index}
                  starting_comment={game.startingComment}
                  result={game.result}
                  current={current.id}
                  can_edit={can_edit}
                  narrow={narrow}
                  handlers={notation_handlers}
                />
                {chart && <GameCharts main_line={index.main_line} players={game_players(game)} on_close={() => setChart(false)} />}
              </>
            ),
          },
          ref: {
            title: t('game.panelRef'),
            body: <ReferenceExplorer fen={position} scope={REFERENCE} on_play={entry.play_named} on_open_game={open_game} compact={narrow} />,
          },
          mine: {
            title: t('game.panelMine'),
            body: <ReferenceExplorer fen={position} scope={MY_GAMES} on_play={entry.play_named} on_open_game={open_game} compact={narrow} />,
          },
          rep: {
            title: t('rep.title'),
            body: <RepertoirePanel fen={position} on_play={entry.play_named} on_open_game={open_game} compact={narrow} />,
          },
        }}
      />
      {overlay?.kind === 'comment' && (
        <CommentDialog
          node={overlay.node}
          starting_comment={game.startingComment}
          on_save={async (fields) => {
            if (overlay.node) await actions.annotate_or_throw(overlay.node, fields);
            else {
              await games.update_header(id, { startingComment: fields.startingComment ?? null });
              await refetch({ header: true });
            }
          }}
          on_close={() => setOverlay(null)}
        />
      )}
      {overlay?.kind === 'exercise' && (
        // Games read from elsewhere (archive, cloud) send their position, not their temporary node ids.
        <ExerciseDialog
          fen={overlay.node ? full_fen(overlay.node.fen, overlay.node) : starting}
          game_id={id}
          node_id={/^\d+$/.test(id) ? (overlay.node?.id ?? null) : null}
          on_close={() => setOverlay(null)}
        />
      )}
      {overlay?.kind === 'clock' && (
        <ClockDialog
          node={overlay.node}
          on_save={(target, clk) => actions.annotate_or_throw(target, { clk })}
          on_next={(target) => {
            const child = children_of(index, target.id)[0] ?? null;
            if (child) go_to(child.id);
            return child;
          }}
          on_close={() => setOverlay(null)}
        />
      )}
    </div>
  );
}


function badge_list(badges: ReturnType<typeof glyph_badges>): Badge[] {
  if (!badges) return [];
  const out: Badge[] = [];
  if (badges.quality) out.push({ square: badges.square, text: badges.quality.glyph, color: badges.quality.color, slot: 0 });
  if (badges.evaluation) out.push({ square: badges.square, text: badges.evaluation.glyph, color: badges.evaluation.color, slot: out.length });
  return out;
}
