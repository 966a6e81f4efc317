import { Group, SegmentedControl, Stack, Text } from '@mantine/core';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { ReferenceExplorer } from '../explorer/reference_explorer';
import { TreeBoard } from '../games_tree/tree_board';
import '../games_tree/games_tree.css';
import { play_squares } from '../chess/board_moves';
import { numbered_line } from './coverage_rows';
import { append_step, step_key, type BoardHistory, type BoardKey } from './prep_board';
import type { PrepFilters } from './prep_filters';
import { player_scope, scope_title } from './prep_scope';

const KEYS: readonly string[] = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End'];

const typing = (target: EventTarget | null) => target instanceof HTMLElement && (target.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName));

// A board with its own line of positions beside the opponent's games (or the reference) at that position.
export function PrepBoardView({ filters, history, on_history }: { filters: PrepFilters; history: BoardHistory; on_history: (history: BoardHistory) => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [source, setSource] = useState<'prep' | 'ref'>('prep');
  const step = history.steps[history.at]!;

  useEffect(() => {
    const key = (event: KeyboardEvent) => {
      if (!KEYS.includes(event.key) || typing(event.target) || event.defaultPrevented) return;
      event.preventDefault();
      on_history(step_key(history, event.key as BoardKey));
    };
    window.addEventListener('keydown', key);
    return () => window.removeEventListener('keydown', key);
  }, [history, on_history]);

  const sans = history.steps.slice(1, history.at + 1).map((s) => s.san!);
  const scope = source === 'prep' ? player_scope(filters, new Date().getFullYear()) : ({ kind: 'reference' } as const);
  return (
    <div className="prep-board-view">
      <Stack gap="xs" className="prep-board">
        <TreeBoard
          fen={step.fen}
          last_move={step.uci ? [step.uci.slice(0, 2), step.uci.slice(2, 4)] : null}
          arrows={[]}
          on_move={(from, to) => {
            const played = play_squares(step.fen, from, to, 'q');
            if (!played) return false;
            on_history(append_step(history, played.san));
            return true;
          }}
        />
        <Text size="sm" className="prep-board-line" data-testid="prep-line">
          {sans.length === 0 ? t('preparation.startPosition') : numbered_line(sans).join(' ')}
        </Text>
      </Stack>
      <Stack gap="xs" miw={0}>
        <Group justify="space-between">
          <SegmentedControl
            size="xs"
            value={source}
            onChange={(value) => setSource(value as 'prep' | 'ref')}
            data={[
              { value: 'prep', label: scope_title(filters.players, filters.color) },
              { value: 'ref', label: t('game.panelRef') },
            ]}
          />
        </Group>
        <ReferenceExplorer
          fen={step.fen}
          scope={scope}
          active
          compact
          on_play={(san) => on_history(append_step(history, san))}
          on_open_game={(id) => void navigate(`/games/${encodeURIComponent(id)}`)}
        />
      </Stack>
    </div>
  );
}
