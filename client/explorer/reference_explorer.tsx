import { Alert, Button, Group, Loader, Text } from '@mantine/core';
import { IconAlertTriangle, IconPower } from '@tabler/icons-react';
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { ExplorerScope, PositionFilter } from '../endpoints/positions';
import { usePreferences } from '../preferences/preferences_context';
import { ExplorerFailureView } from './explorer_failure_view';
import { scope_key } from './explorer_scope';
import { DEFAULT_GAMES_SORT, type GamesSort } from './games_columns';
import { LichessSection } from './lichess_section';
import { MovesSeparator } from './moves_separator';
import { NextMovesTable } from './next_moves_table';
import { DEFAULT_MOVE_SORT, type MoveSort } from './next_move_rows';
import { PlayerFilter } from './player_filter';
import { PositionGames } from './position_games';
import { speed_game_type, SPEEDS, toggle_speed, top_columns, type Speed } from './speed';
import { usePositionStats } from './use_explorer_queries';
import { usePlayerSearch } from './use_player_search';
import { useMovesHeight } from './use_moves_height';
import './explorer.css';

export interface ReferenceExplorerProps {
  fen: string;
  scope: ExplorerScope;
  on_play: (san: string, uci: string) => void;
  on_open_game: (gameId: string) => void;
  // Set by a page that decides itself when the panel works (a tab it shows); otherwise the user activates it.
  active?: boolean;
  compact?: boolean;
}

const NO_GAMES_KEY: Record<ExplorerScope['kind'], string> = {
  reference: 'ref.noGames',
  mine: 'ref.noGamesMine',
  player: 'ref.noGamesPlayer',
  collection: 'ref.noGamesInCollection',
  collections: 'ref.noGamesInCollection',
};

// Statistics of the next moves at a position within a scope of games, and the games themselves.
export function ReferenceExplorer({ fen, scope, on_play, on_open_game, active, compact = false }: ReferenceExplorerProps) {
  const { t } = useTranslation();
  const [preferences] = usePreferences();
  const [activated, setActivated] = useState(false);
  const [speed, setSpeed] = useState<Speed>('all');
  const [move_sort, setMoveSort] = useState<MoveSort>(DEFAULT_MOVE_SORT);
  const [games_sort, setGamesSort] = useState<GamesSort>(DEFAULT_GAMES_SORT);
  const key = scope_key(scope);
  const player_search = usePlayerSearch(key);
  const panel = useRef<HTMLDivElement>(null);
  const [height, setHeight] = useMovesHeight(panel);

  const on = active ?? activated;
  const filter: PositionFilter = {
    gameType: speed_game_type(speed),
    playerSearch: player_search.sent.text || undefined,
    playerSearchColor: player_search.sent_color,
  };
  const stats = usePositionStats(fen, scope, filter, on);
  // An expanded move and the unfolded tail belong to one position, scope and filter.
  const view_key = JSON.stringify([fen, key, filter]);
  const [expanded, setExpanded] = useState<{ view: string; san: string } | null>(null);
  const [unfolded, setUnfolded] = useState<string | null>(null);

  if (!on) {
    return (
      <div className="ref-explorer off">
        <Button variant="light" leftSection={<IconPower size={18} />} onClick={() => setActivated(true)}>
          {t('ref.activate')}
        </Button>
      </div>
    );
  }

  const answer = stats.data;
  const filtered = speed !== 'all' || filter.playerSearch !== undefined;
  return (
    <div ref={panel} className={`ref-explorer${compact ? ' compact' : ''}`}>
      <Group justify="space-between" gap="xs" className="ref-toolbar">
        <Button.Group aria-label={t('ref.speedLabel')}>
          {SPEEDS.map((choice) => (
            <Button
              key={choice}
              size="xs"
              variant={speed === choice ? 'filled' : 'default'}
              aria-pressed={speed === choice}
              onClick={() => setSpeed(toggle_speed(speed, choice))}
            >
              {t(`ref.speed.${choice}`)}
            </Button>
          ))}
        </Button.Group>
        <PlayerFilter search={player_search.search} on_change={player_search.set} />
      </Group>
      {stats.error && !answer ? (
        <ExplorerFailureView error={stats.error} on_retry={() => void stats.refetch()} />
      ) : !answer ? (
        <Group gap="xs" role="status">
          <Loader size="xs" />
          <Text size="sm" c="dimmed">
            {t('ref.connecting')}
          </Text>
        </Group>
      ) : (
        <>
          {answer.partial && (
            <Alert variant="light" color="yellow" icon={<IconAlertTriangle size={18} />} py="xs" role="status">
              {t('ref.partial')}
            </Alert>
          )}
          {!answer.found || answer.total === 0 ? (
            <Text size="sm" c="dimmed">
              {t(NO_GAMES_KEY[scope.kind])}
            </Text>
          ) : (
            <>
              <div className="ref-moves" style={{ height }}>
                <NextMovesTable
                  fen={fen}
                  scope={scope}
                  filter={filter}
                  stats={answer}
                  sort={move_sort}
                  on_sort={setMoveSort}
                  top={top_columns(speed, scope, compact)}
                  unfolded={unfolded === view_key}
                  on_unfold={() => setUnfolded(view_key)}
                  expanded={expanded?.view === view_key ? expanded.san : null}
                  on_expand={(san) => setExpanded(san === null ? null : { view: view_key, san })}
                  top_games_only={!filtered && games_sort === DEFAULT_GAMES_SORT}
                  games_sort={games_sort}
                  on_play={on_play}
                  on_open_game={on_open_game}
                />
              </div>
              <MovesSeparator height={height} on_height={setHeight} />
              <PositionGames fen={fen} scope={scope} filter={filter} sort={games_sort} on_sort={setGamesSort} on_open_game={on_open_game} />
            </>
          )}
        </>
      )}
      {preferences.lichessExplorer && scope.kind === 'reference' && <LichessSection fen={fen} on_play={on_play} />}
    </div>
  );
}
