import { Button, CloseButton, Group, Paper, Text } from '@mantine/core';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { format_clock } from '../chess/clock';
import { clock_series, eval_series, type Point } from '../game/charts';
import type { GameHeader, MoveNode } from '../game/game_types';
import { EloChartPanel, HeadToHeadPanel, type GamePlayers } from '../players/game_player_panels';
import '../players/players.css';

const WIDTH = 400;
const HEIGHT = 120;

const path = (points: { x: number; y: number }[]) => points.map((p, i) => `${i ? 'L' : 'M'}${p.x.toFixed(1)},${p.y.toFixed(1)}`).join('');

// Time used along the main line (one line per side) and the evaluation curve, when the game has them.
// With both players known, the area may show their ratings or their games against each other instead.
export function GameCharts({ main_line, players, on_close }: { main_line: MoveNode[]; players?: GamePlayers; on_close: () => void }) {
  const { t } = useTranslation();
  const [mode, setMode] = useState<'time' | 'elo' | 'h2h'>('time');
  const toggle = (next: 'elo' | 'h2h') => setMode(mode === next ? 'time' : next);
  return (
    <Paper component="section" withBorder p="sm" className="game-charts" aria-label={t('game.charts')}>
      <CloseButton className="close" aria-label={t('common.close')} onClick={on_close} />
      {players && (
        <Group gap={4} mb="xs">
          <Button size="compact-xs" variant={mode === 'elo' ? 'filled' : 'default'} aria-pressed={mode === 'elo'} onClick={() => toggle('elo')}>
            {t('game.eloChartTitle')}
          </Button>
          <Button size="compact-xs" variant={mode === 'h2h' ? 'filled' : 'default'} aria-pressed={mode === 'h2h'} onClick={() => toggle('h2h')}>
            {t('game.h2hTitle')}
          </Button>
        </Group>
      )}
      {players && mode === 'elo' ? (
        <EloChartPanel players={players} />
      ) : players && mode === 'h2h' ? (
        <HeadToHeadPanel players={players} />
      ) : (
        <TimeCharts main_line={main_line} />
      )}
    </Paper>
  );
}

function TimeCharts({ main_line }: { main_line: MoveNode[] }) {
  const { t } = useTranslation();
  const clocks = clock_series(main_line);
  const evals = eval_series(main_line);
  const plies = Math.max(main_line.length, 2);
  const x = (ply: number) => ((ply - 1) / (plies - 1)) * WIDTH;
  return (
    <>
      {clocks && <ClockChart white={clocks.white} black={clocks.black} x={x} />}
      {evals.length >= 2 && (
        <figure>
          <figcaption>{t('game.evalChartTitle')}</figcaption>
          <svg viewBox={`0 0 ${WIDTH} ${HEIGHT}`} role="img" aria-label={t('game.evalChartTitle')}>
            <line x1={0} x2={WIDTH} y1={HEIGHT / 2} y2={HEIGHT / 2} className="axis" />
            <path className="series eval" d={path(evals.map((p) => ({ x: x(p.ply), y: HEIGHT / 2 - (p.pawns / 5) * (HEIGHT / 2) })))} />
          </svg>
        </figure>
      )}
      {!clocks && evals.length < 2 && (
        <Text size="sm" c="dimmed">
          {t('game.noCharts')}
        </Text>
      )}
    </>
  );
}

function ClockChart({ white, black, x }: { white: Point[]; black: Point[]; x: (ply: number) => number }) {
  const { t } = useTranslation();
  const top = Math.max(1, ...white.map((p) => p.seconds), ...black.map((p) => p.seconds));
  const y = (seconds: number) => HEIGHT - (seconds / top) * HEIGHT;
  const line = (points: Point[]) => path(points.map((p) => ({ x: x(p.ply), y: y(p.seconds) })));
  return (
    <figure>
      <figcaption>
        {t('game.clockChartTitle')}{' '}
        <Text span size="xs" c="dimmed">
          {format_clock(top)}
        </Text>
      </figcaption>
      <svg viewBox={`0 0 ${WIDTH} ${HEIGHT}`} role="img" aria-label={t('game.clockChartTitle')}>
        <path className="series white-side" d={line(white)} />
        <path className="series black-side" d={line(black)} />
      </svg>
    </figure>
  );
}

// The two players of a game as the player panels know them; none unless both are named.
export function game_players(game: Pick<GameHeader, 'white' | 'black' | 'whiteFideId' | 'blackFideId' | 'whitePlayerId' | 'blackPlayerId' | 'gameDate'>): GamePlayers | undefined {
  if (!game.white || !game.black) return undefined;
  const id = (value: string | null) => (value && /^\d+$/.test(value) ? Number(value) : null);
  return {
    white: { id: id(game.whitePlayerId), fideId: game.whiteFideId, name: game.white },
    black: { id: id(game.blackPlayerId), fideId: game.blackFideId, name: game.black },
    date: game.gameDate,
  };
}
