import { useState } from 'react';
import { elo_range, month_index, type RatingPoint } from './rating_chart';

export interface Series {
  label: string;
  color: string;
  points: RatingPoint[];
}

const WIDTH = 600;
const PAD = { start: 40, end: 10, top: 8, bottom: 18 };

const month_label = (index: number) => `${Math.floor(index / 12)}-${String((index % 12) + 1).padStart(2, '0')}`;

// Rating against months; the peak is marked and the point nearest the pointer is named.
export function RatingChartView({ series, height = 160, marker = null, label }: { series: Series[]; height?: number; marker?: number | null; label: string }) {
  const [near, setNear] = useState<{ x: number; y: number; text: string } | null>(null);
  const placed = series.map((one) => ({ ...one, at: one.points.flatMap((p) => (month_index(p.month) === null ? [] : [{ m: month_index(p.month)!, elo: p.elo }])) }));
  const all = placed.flatMap((one) => one.at);
  const range = elo_range(all.map((p) => p.elo));
  if (!range) return null;
  const months = [...all.map((p) => p.m), ...(marker === null ? [] : [marker])];
  const first = Math.min(...months);
  const last = Math.max(first + 1, ...months);
  const x = (m: number) => PAD.start + ((m - first) / (last - first)) * (WIDTH - PAD.start - PAD.end);
  const y = (elo: number) => PAD.top + (1 - (elo - range[0]) / (range[1] - range[0])) * (height - PAD.top - PAD.bottom);
  const peak = all.reduce((best, p) => (p.elo > best.elo ? p : best), all[0]!);
  const middle = Math.round((range[0] + range[1]) / 2);

  function pointer(event: React.PointerEvent<SVGSVGElement>) {
    const box = event.currentTarget.getBoundingClientRect();
    const px = ((event.clientX - box.left) / box.width) * WIDTH;
    let best: { x: number; y: number; text: string; d: number } | null = null;
    for (const one of placed)
      for (const p of one.at) {
        const d = Math.abs(x(p.m) - px);
        if (!best || d < best.d) best = { x: x(p.m), y: y(p.elo), text: `${one.label} ${month_label(p.m)}: ${p.elo}`, d };
      }
    setNear(best);
  }

  return (
    <svg viewBox={`0 0 ${WIDTH} ${height}`} width="100%" role="img" aria-label={label} className="rating-chart" onPointerMove={pointer} onPointerLeave={() => setNear(null)}>
      {[range[0], middle, range[1]].map((elo) => (
        <g key={elo}>
          <line x1={PAD.start} x2={WIDTH - PAD.end} y1={y(elo)} y2={y(elo)} stroke="var(--mantine-color-default-border)" />
          <text x={PAD.start - 4} y={y(elo) + 4} fontSize={10} textAnchor="end" fill="var(--mantine-color-dimmed)">
            {elo}
          </text>
        </g>
      ))}
      <text x={PAD.start} y={height - 4} fontSize={10} fill="var(--mantine-color-dimmed)">
        {Math.floor(first / 12)}
      </text>
      <text x={WIDTH - PAD.end} y={height - 4} fontSize={10} textAnchor="end" fill="var(--mantine-color-dimmed)">
        {Math.floor(last / 12)}
      </text>
      {marker !== null && (
        <g>
          <line x1={x(marker)} x2={x(marker)} y1={PAD.top} y2={height - PAD.bottom} stroke="var(--mantine-color-red-6)" />
          <text x={x(marker) + 3} y={PAD.top + 10} fontSize={10} fill="var(--mantine-color-red-6)">
            {Math.floor(marker / 12)}
          </text>
        </g>
      )}
      {placed.map((one) =>
        one.at.length === 1 ? (
          <circle key={one.label} cx={x(one.at[0]!.m)} cy={y(one.at[0]!.elo)} r={3} fill={one.color} />
        ) : (
          <polyline key={one.label} fill="none" stroke={one.color} strokeWidth={2} points={one.at.map((p) => `${x(p.m)},${y(p.elo)}`).join(' ')} />
        ),
      )}
      <circle cx={x(peak.m)} cy={y(peak.elo)} r={4} fill="none" stroke="var(--mantine-color-yellow-6)" strokeWidth={2}>
        <title>{String(peak.elo)}</title>
      </circle>
      {near && (
        <g>
          <circle cx={near.x} cy={near.y} r={3} fill="var(--mantine-color-text)" />
          <text x={Math.min(near.x + 6, WIDTH - 120)} y={Math.max(near.y - 6, 12)} fontSize={11} fill="var(--mantine-color-text)">
            {near.text}
          </text>
        </g>
      )}
    </svg>
  );
}
