import { CloseButton, Paper, Text } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { format_clock } from '../chess/clock';
import { clock_series, eval_series, type Point } from '../game/charts';
import type { MoveNode } from '../game/game_types';

const WIDTH = 400;
const HEIGHT = 120;

const path = (points: { x: number; y: number }[]) => points.map((p, i) => `${i ? 'L' : 'M'}${p.x.toFixed(1)},${p.y.toFixed(1)}`).join('');

// Time used along the main line (one line per side) and the evaluation curve, when the game has them.
export function GameCharts({ main_line, on_close }: { main_line: MoveNode[]; on_close: () => void }) {
  const { t } = useTranslation();
  const clocks = clock_series(main_line);
  const evals = eval_series(main_line);
  const plies = Math.max(main_line.length, 2);
  const x = (ply: number) => ((ply - 1) / (plies - 1)) * WIDTH;
  return (
    <Paper component="section" withBorder p="sm" className="game-charts" aria-label={t('game.charts')}>
      <CloseButton className="close" aria-label={t('common.close')} onClick={on_close} />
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
    </Paper>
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
