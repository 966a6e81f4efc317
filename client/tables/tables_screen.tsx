import { Anchor, Button, Group, Text } from '@mantine/core';
import { IconClipboardText, IconDeviceFloppy, IconRefresh } from '@tabler/icons-react';
import { useCallback, useEffect, useMemo, useRef, useState, type MouseEvent as ReactMouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate, useSearchParams } from 'react-router';
import { useContextMenu } from '../app/frame/context_menu_host';
import { useScreenTitle } from '../app/use_screen_title';
import { useBoardLook } from '../board/use_board_look';
import { legal_dests } from '../chess/board_moves';
import { toggle_nag } from '../chess/nags';
import { useNarrowScreen } from '../collections/use_narrow_screen';
import type { ExplorerScope } from '../endpoints/positions';
import { ReferenceExplorer } from '../explorer/reference_explorer';
import { close_game, open_game as with_game } from '../games_tree/opened_games';
import { board_shapes, next_square_color } from '../game/board_overlay';
import type { MoveNode, Notation } from '../game/game_types';
import { end_of_line, escape_target, next_choices, previous_node } from '../game/navigation';
import { looks_like_pgn } from '../game/paste_rules';
import { children_of } from '../game/tree_index';
import { comment_color } from '../game/move_display';
import { AnnotationBar } from '../game_page/annotation_bar';
import { board_menu_items } from '../game_page/board_menu';
import { ClockDialog } from '../game_page/clock_dialog';
import { comment_color_items } from '../game_page/comment_color_menu';
import { CommentDialog } from '../game_page/comment_dialog';
import { ExerciseDialog } from '../game_page/exercise_dialog';
import { GameBoard, type Arrow } from '../game_page/game_board';
import { MoveButtons } from '../game_page/move_buttons';
import { move_menu_items } from '../game_page/move_menu';
import { NotationPanel } from '../game_page/notation_panel';
import { PanelLayoutView } from '../game_page/panel_layout_view';
import { PromotionPicker } from '../game_page/promotion_picker';
import { VariationPicker } from '../game_page/variation_picker';
import { EngineSwitch } from '../game_page/engine_switch';
import { usePanelLayout } from '../game_page/use_panel_layout';
import { useEngineView } from '../game_page/use_engine_view';
import { EngineArrowsLayer } from '../engine/engine_arrows_layer';
import { EnginePanel } from '../engine/engine_panel';
import { EngineStrip } from '../engine/engine_strip';
import { useAnalysisController } from '../engine/use_analysis_controller';
import { RepertoirePanel } from '../training/repertoire_panel';
import type { PanelStorage } from '../game/panel_layout';
import { usePreferences } from '../preferences/preferences_context';
import { read_address, type Address } from './board_state';
import { CollectionExplorer } from './collection_explorer';
import { ConfirmAsk } from './confirm_ask';
import { ExplorerGameDialog } from './explorer_game_dialog';
import { PasteDialog } from './paste_dialog';
import { ReadingView } from './reading_view';
import { SaveDialog } from './save_dialog';
import { usePasteGame } from './use_paste_game';
import { useLocalEntry } from './use_local_entry';
import { useTablesBoard } from './use_tables_board';
import { useTablesKeys } from './use_tables_keys';
import '../game_page/game_page.css';

const TABLES_PANELS: PanelStorage = { panels: 'qmTablesPanels', sizes: 'qmTablesPanelSizes', legacy: false };
const REFERENCE: ExplorerScope = { kind: 'reference' };
const MY_GAMES: ExplorerScope = { kind: 'mine' };

type Overlay =
  | { kind: 'comment'; node: MoveNode }
  | { kind: 'clock'; node: MoveNode }
  | { kind: 'picker'; choices: MoveNode[] }
  | { kind: 'game'; game_id: string }
  | { kind: 'exercise'; node: MoveNode | null }
  | { kind: 'save' | 'paste' | 'reset' | 'leave' };

// The route /tables: a free board whose tree lives in the page until it is saved.
export default function TablesScreen() {
  const [params] = useSearchParams();
  const address = read_address(params);
  // A training screen that sent the user here is offered as the way back; no other page is.
  const came_from = params.get('return');
  const back = came_from !== null && escape_target(came_from, null) !== '/' ? came_from : null;
  // A new `fen` in the address starts a new board.
  return <TablesBoard key={address.fen} address={address} back={back} />;
}

function TablesBoard({ address, back }: { address: Address; back: string | null }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [preferences] = usePreferences();
  const narrow = useNarrowScreen();
  const open_menu = useContextMenu();
  const look = useBoardLook();
  const { state, index, node, position, actions } = useTablesBoard(address);
  const [overlay, setOverlay] = useState<Overlay | null>(null);
  // Games opened from the explorers for reading, and the one shown in place of the board (null: the board).
  const [opened, setOpened] = useState<string[]>([]);
  const [reading, setReading] = useState<string | null>(null);
  const paste = usePasteGame(actions.merge);
  const layout = usePanelLayout(TABLES_PANELS);
  const engine = useAnalysisController(position);
  const engine_view = useEngineView(layout, engine);
  const has_moves = state.nodes.length > 0;
  const orientation = state.flipped ? 'black' : 'white';

  useScreenTitle(address.title ?? t('tables.title'));

  const entry = useLocalEntry(position, actions.play);
  const go_to = actions.go_to;
  const back_to_board = useCallback(() => setReading(null), []);

  // The browser asks before a reload or close would lose the moves.
  useEffect(() => {
    if (!has_moves) return;
    const ask = (event: BeforeUnloadEvent) => event.preventDefault();
    window.addEventListener('beforeunload', ask);
    return () => window.removeEventListener('beforeunload', ask);
  }, [has_moves]);

  // Pasted PGN outside a text field merges at the current move.
  useEffect(() => {
    function pasted(event: ClipboardEvent) {
      const target = event.target as HTMLElement | null;
      if (overlay || reading !== null || (target && (target.isContentEditable || ['INPUT', 'TEXTAREA'].includes(target.tagName)))) return;
      const text = event.clipboardData?.getData('text/plain') ?? '';
      if (!looks_like_pgn(text)) return;
      event.preventDefault();
      void paste(text);
    }
    document.addEventListener('paste', pasted);
    return () => document.removeEventListener('paste', pasted);
  }, [overlay, reading, paste]);


  function next() {
    const choices = next_choices(index, state.currentId);
    const [only] = choices;
    if (choices.length === 1 && only) go_to(only.id);
    else if (choices.length > 1) setOverlay({ kind: 'picker', choices });
  }

  useTablesKeys({
    index,
    node,
    actions,
    next,
    leave: () => (has_moves ? setOverlay({ kind: 'leave' }) : navigate('/')),
    edit_comment: (target) => setOverlay({ kind: 'comment', node: target }),
    threat: () => engine.threatAvailable && engine.toggleThreat(),
    blocked: overlay !== null || entry.promotion !== null || reading !== null,
  });

  // The notation's handlers read the page as it is when used, so moving does not redraw every move.
  const latest = useRef({ index, node, next });
  latest.current = { index, node, next };
  const move_buttons = useMemo(
    () => ({
      on_start: () => go_to(null),
      on_previous: () => go_to(previous_node(latest.current.index, latest.current.node?.id ?? null) ?? null),
      on_next: () => latest.current.next(),
      on_end: () => go_to(end_of_line(latest.current.index, latest.current.node?.id ?? null)),
      on_flip: actions.flip,
    }),
    [go_to, actions],
  );
  const annotation_tools = useMemo(
    () => ({
      on_nag: (nag: number) => {
        const target = latest.current.node;
        if (target) actions.annotate(target, toggle_nag(target, nag));
      },
      on_symbol: (nag3: number | null) => {
        const target = latest.current.node;
        if (target) actions.annotate(target, { nag3 });
      },
      on_comment: () => {
        const target = latest.current.node;
        if (target) setOverlay({ kind: 'comment', node: target });
      },
      on_clock: () => {
        const target = latest.current.node;
        if (target) setOverlay({ kind: 'clock', node: target });
      },
    }),
    [actions],
  );
  const open_move_menu = useCallback(
    (target: MoveNode, event: ReactMouseEvent) => {
      const items = move_menu_items(t, {
        node: target,
        can_edit: true,
        tags: [],
        actions,
        on_comment: () => setOverlay({ kind: 'comment', node: target }),
        on_clock: () => setOverlay({ kind: 'clock', node: target }),
        on_exercise: () => setOverlay({ kind: 'exercise', node: target }),
      });
      open_menu(event, t('annotation.moveMenu'), items);
    },
    [actions, open_menu, t],
  );
  const open_color_menu = useCallback(
    (target: MoveNode, slot: 'before' | 'after', event: ReactMouseEvent) => {
      const pick = (color: string | null) => actions.annotate(target, { commentColors: { [slot]: color } });
      open_menu(event, t('commentColor.title'), comment_color_items(t, comment_color(target, slot), pick));
    },
    [actions, open_menu, t],
  );
  const notation_handlers = useMemo(
    () => ({
      select: go_to,
      move_menu: open_move_menu,
      edit_comment: (target: MoveNode | null) => target && setOverlay({ kind: 'comment', node: target }),
      edit_clock: (target: MoveNode) => setOverlay({ kind: 'clock', node: target }),
      comment_color_menu: open_color_menu,
      show_clock_chart: null,
    }),
    [go_to, open_move_menu, open_color_menu],
  );

  const dests = useMemo(() => legal_dests(position), [position]);
  const user_arrows = node?.boardAnnotations?.arrows ?? NO_ARROWS;
  const shapes = useMemo(() => board_shapes(node), [node]);
  const pgn_arrows = useMemo(() => board_shapes(node ? { ...node, boardAnnotations: null } : null).arrows, [node]);
  const last_move = useMemo<[string, string] | null>(() => (node ? [node.moveUci.slice(0, 2), node.moveUci.slice(2, 4)] : null), [node]);
  const drawing = { arrows: user_arrows, squares: node?.boardAnnotations?.squares ?? {} };

  const board_menu = (x: number, y: number) =>
    open_menu(
      new MouseEvent('contextmenu', { clientX: x, clientY: y }),
      t('board.menu'),
      board_menu_items(t, { fen: position, orientation, file_name: 'quillmate-board', on_flip: actions.flip, on_exercise: () => setOverlay({ kind: 'exercise', node }), look }),
    );

  return (
    <div className={`game-screen${narrow ? ' narrow' : ''}`}>
      <Group justify="space-between" gap="xs" wrap="wrap">
        <Group gap="sm">
          {back && (
            <Anchor component={Link} to={back} size="sm">
              {t('common.back')}
            </Anchor>
          )}
          <Text fw={600}>{address.title ?? t('tables.title')}</Text>
        </Group>
        <Group gap="xs">
          <Button size="xs" leftSection={<IconDeviceFloppy size={16} />} disabled={!has_moves} onClick={() => setOverlay({ kind: 'save' })}>
            {t('tables.saveBtn')}
          </Button>
          <Button size="xs" variant="default" leftSection={<IconClipboardText size={16} />} onClick={() => setOverlay({ kind: 'paste' })}>
            {t('tables.pasteBtn')}
          </Button>
          <Button size="xs" variant="default" leftSection={<IconRefresh size={16} />} onClick={() => (has_moves ? setOverlay({ kind: 'reset' }) : actions.reset())}>
            {t('tables.resetBtn')}
          </Button>
        </Group>
      </Group>
      {reading !== null ? (
        <ReadingView
          opened={opened}
          active={reading}
          fen={position}
          on_active={setReading}
          on_close_game={(id) => {
            const rest = close_game(opened, id);
            setOpened(rest);
            setReading(rest.at(-1) ?? null);
          }}
          on_back={back_to_board}
        />
      ) : (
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
                user_arrows={user_arrows}
                pgn_arrows={pgn_arrows}
                squares={shapes.squares}
                badges={[]}
                can_draw={node !== null}
                on_move={entry.play}
                on_arrows={(arrows: Arrow[]) => node && actions.annotate(node, { boardAnnotations: { ...drawing, arrows } })}
                on_square_mark={(square) => {
                  if (!node) return;
                  const squares = { ...drawing.squares };
                  const color = next_square_color(squares[square]);
                  if (color) squares[square] = color;
                  else delete squares[square];
                  actions.annotate(node, { boardAnnotations: { ...drawing, squares } });
                }}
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
              <Group gap={4} justify="center" wrap="nowrap">
                <MoveButtons {...move_buttons} />
                <EngineSwitch on={engine_view.on} on_toggle={engine_view.toggle} />
              </Group>
              <AnnotationBar node={node} {...annotation_tools} />
            </>
          }
          views={{
            ...(engine_view.on && {
              engine: { title: t('game.panelEngine'), body: <EnginePanel controller={engine} paste={(pgn) => void paste(pgn)} /> },
            }),
            moves: {
              title: t('game.panelMoves'),
              body: <NotationPanel index={index} starting_comment={null} result={null} current={state.currentId} can_edit narrow={narrow} handlers={notation_handlers} />,
            },
            ref: {
              title: t('game.panelRef'),
              body: <ReferenceExplorer fen={position} scope={REFERENCE} on_play={entry.play_named} on_open_game={pick_game} compact={narrow} />,
            },
            mine: {
              title: t('game.panelMine'),
              body: <ReferenceExplorer fen={position} scope={MY_GAMES} on_play={entry.play_named} on_open_game={pick_game} compact={narrow} />,
            },
            col: {
              title: t('tables.panelCol'),
              body: <CollectionExplorer fen={position} on_play={entry.play_named} on_open_game={pick_game} compact={narrow} />,
            },
            rep: {
              title: t('rep.title'),
              body: <RepertoirePanel fen={position} on_play={entry.play_named} on_open_game={pick_game} compact={narrow} />,
            },
          }}
        />
      )}
      {overlay?.kind === 'comment' && (
        <CommentDialog
          node={overlay.node}
          starting_comment={null}
          on_save={async (fields) => actions.annotate(overlay.node, fields)}
          on_close={() => setOverlay(null)}
        />
      )}
      {overlay?.kind === 'clock' && (
        <ClockDialog
          node={overlay.node}
          on_save={async (target, clk) => actions.annotate(target, { clk })}
          on_next={(target) => {
            const child = children_of(index, target.id)[0] ?? null;
            if (child) go_to(child.id);
            return child;
          }}
          on_close={() => setOverlay(null)}
        />
      )}
      {overlay?.kind === 'save' && (
        <SaveDialog
          board={state}
          on_header={actions.set_header}
          on_saved={(game_id) => {
            actions.reset();
            navigate(`/games/${encodeURIComponent(game_id)}${state.currentId === null ? '' : `?fen=${encodeURIComponent(position)}`}`);
          }}
          on_close={() => setOverlay(null)}
        />
      )}
      {overlay?.kind === 'game' && <ExplorerGameDialog game_id={overlay.game_id} on_paste={paste} on_open={open_game} on_close={() => setOverlay(null)} />}
      {overlay?.kind === 'exercise' && (
        <ExerciseDialog
          fen={overlay.node?.fen ?? state.rootFen}
          game_id={null}
          node_id={null}
          on_close={() => setOverlay(null)}
        />
      )}
      {overlay?.kind === 'paste' && <PasteDialog on_paste={paste} on_close={() => setOverlay(null)} />}
      {overlay?.kind === 'reset' && (
        <ConfirmAsk
          title={t('tables.resetBtn')}
          body={t('tables.confirmReset')}
          on_yes={() => {
            actions.reset();
            setOverlay(null);
          }}
          on_close={() => setOverlay(null)}
        />
      )}
      {overlay?.kind === 'leave' && <ConfirmAsk title={t('tables.title')} body={t('tables.confirmLeave')} on_yes={() => navigate('/')} on_close={() => setOverlay(null)} />}
    </div>
  );

  function pick_game(game_id: string) {
    setOverlay({ kind: 'game', game_id });
  }

  function open_game(game_id: string) {
    setOpened((now) => with_game(now, game_id));
    setReading(game_id);
    setOverlay(null);
  }
}

const NO_ARROWS: Arrow[] = [];
