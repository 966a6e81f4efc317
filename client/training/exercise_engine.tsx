import type { ReactNode } from 'react';
import { EngineArrowsLayer } from '../engine/engine_arrows_layer';
import { EngineStrip } from '../engine/engine_strip';
import { useAnalysisController } from '../engine/use_analysis_controller';
import type { Notation } from '../game/game_types';
import { EngineSwitch } from '../game_page/engine_switch';
import { usePreferences } from '../preferences/preferences_context';

interface EngineParts {
  switch: ReactNode;
  strip: ReactNode;
  arrows: ReactNode;
}

// The engines on the viewed position of a solution, off until switched on.
export function ExerciseEngine({ fen, orientation, children }: { fen: string; orientation: 'white' | 'black'; children: (engine: EngineParts) => ReactNode }) {
  const [preferences] = usePreferences();
  const engine = useAnalysisController(fen);
  return children({
    switch: <EngineSwitch on={engine.anyOn} on_toggle={engine.anyOn ? engine.switchOff : engine.switchOn} />,
    strip: engine.anyOn ? <EngineStrip controller={engine} flipped={orientation === 'black'} notation={preferences.notation as Notation} /> : null,
    arrows: engine.anyOn ? <EngineArrowsLayer controller={engine} orientation={orientation} /> : null,
  });
}
