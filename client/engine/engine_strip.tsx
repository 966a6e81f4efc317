import { Text } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { san_display } from '../chess/san_display';
import type { Notation } from '../preferences/preferences';
import { error_text } from './engine_labels';
import { EvalBar } from './eval_bar';
import { line_moves } from './line_moves';
import { format_score } from './score';
import { useEngineSlots, type AnalysisController } from './use_analysis_controller';

// Narrow screens: one bar and each engine's score with its first moves, in one or two rows.
export function EngineStrip({ controller, flipped, notation }: { controller: AnalysisController; flipped: boolean; notation: Notation }) {
  const { t } = useTranslation();
  const slots = useEngineSlots(controller);
  const fen = controller.analysisFen;
  const first = slots[0]?.lines[0];
  return (
    <div className="engine-strip" data-testid="engine-strip">
      {slots[0] && <EvalBar cp={first?.cp ?? null} mate={first?.mate ?? null} pending={!first} reversed={flipped} />}
      {slots.map((slot) => {
        const line = slot.lines[0];
        const moves = line ? line_moves(fen, line, 5) : [];
        return (
          <div key={slot.engine.id} className="slot" data-engine={slot.engine.id}>
            {slot.error ? (
              <Text size="xs" c="red">
                {error_text(t, slot.error)}
              </Text>
            ) : !line ? (
              <Text size="xs" c="dimmed">
                {t('engine.loading')}
              </Text>
            ) : (
              <>
                <b style={{ color: slot.engine.color }}>{format_score(line.cp, line.mate)}</b>
                {moves.map((move, index) => {
                  const text = `${move.number ?? ''}${san_display(move.san, notation)}`;
                  return index === 0 ? <b key={index}>{text}</b> : <span key={index}>{text}</span>;
                })}
              </>
            )}
          </div>
        );
      })}
    </div>
  );
}
