import { memo } from 'react';
import { arrow_shapes } from './arrows';
import { useEngineArrows, type AnalysisController } from './use_analysis_controller';

const DASH = '0.2 0.18';

// The engines' best moves over the board, each in its engine's colour.
export const EngineArrowsLayer = memo(function EngineArrowsLayer({ controller, orientation }: { controller: AnalysisController; orientation: 'white' | 'black' }) {
  const arrows = useEngineArrows(controller);
  if (arrows.length === 0) return null;
  return (
    <svg className="engine-arrows" viewBox="0 0 8 8" aria-hidden data-testid="engine-arrows">
      {arrow_shapes(arrows, orientation).map((shape) => {
        const angle = Math.atan2(shape.y2 - shape.y1, shape.x2 - shape.x1);
        const cos = Math.cos(angle);
        const sin = Math.sin(angle);
        const { length, width } = shape.head;
        // The shaft ends where the head begins.
        const base = { x: shape.x2 - cos * length, y: shape.y2 - sin * length };
        const head = [
          [shape.x2, shape.y2],
          [base.x - sin * (width / 2), base.y + cos * (width / 2)],
          [base.x + sin * (width / 2), base.y - cos * (width / 2)],
        ];
        return (
          <g key={shape.key} opacity={0.85} data-engine={shape.key} data-dashed={shape.dashed || undefined}>
            <line x1={shape.x1} y1={shape.y1} x2={base.x} y2={base.y} stroke={shape.color} strokeWidth={shape.stroke} strokeDasharray={shape.dashed ? DASH : undefined} />
            <polygon points={head.map((p) => p.join(',')).join(' ')} fill={shape.color} />
          </g>
        );
      })}
    </svg>
  );
});
