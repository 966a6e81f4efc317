import { Text } from '@mantine/core';
import { san_display } from '../chess/san_display';
import type { Notation } from '../preferences/preferences';
import { line_moves } from './line_moves';
import { format_score } from './score';
import { useCloudEval } from './use_cloud_eval';

export function CloudEvalBlock({ fen, notation }: { fen: string; notation: Notation }) {
  const cloud = useCloudEval(fen, true);
  if (!cloud.data) return null;
  return (
    <section className="engine-slot" aria-label="Lichess Cloud">
      <div className="engine-slot-header">
        <span className="engine-slot-name">Lichess Cloud</span>
        <Text size="xs" c="dimmed">
          d{cloud.data.depth}
        </Text>
      </div>
      {cloud.data.pvs.map((pv, index) => (
        <div key={index} className="engine-line">
          <span className="score">{format_score(pv.cp, pv.mate)}</span>
          <span className="moves">
            {line_moves(fen, { uci: pv.moves, san: [] })
              .map((move) => `${move.number ?? ''}${san_display(move.san, notation)}`)
              .join(' ')}
          </span>
        </div>
      ))}
    </section>
  );
}
