import { Button, Group, Tooltip } from '@mantine/core';
import { IconCpu, IconFlame } from '@tabler/icons-react';
import { useCallback, useRef, type MouseEvent as ReactMouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { lines_to_pgn, side_to_move } from '../chess/board_moves';
import { useContextMenu, type ContextMenuItem } from '../app/frame/context_menu_host';
import { usePreferences } from '../preferences/preferences_context';
import { max_line_count, read_tuning } from './catalogue';
import { CloudEvalBlock } from './cloud_eval_block';
import { with_contempt, type ContemptChoice } from './contempt';
import { slot_label } from './engine_labels';
import { EngineSlotView } from './engine_slot_view';
import type { EngineLine } from './engine_types';
import { useEngineSlots, type AnalysisController } from './use_analysis_controller';
import './engine_panel.css';

interface Props {
  controller: AnalysisController;
  // Where a pasted line goes; none where the screen's game cannot be changed.
  paste: ((pgn: string) => void) | null;
  menu_items?: ContextMenuItem[];
}

// The engines of one board: which run, their lines, the threat mode and the cloud's evaluation.
export function EnginePanel({ controller, paste, menu_items = [] }: Props) {
  const { t } = useTranslation();
  const [preferences, change] = usePreferences();
  const open_menu = useContextMenu();
  const { analysisFen: fen } = controller;
  const slots = useEngineSlots(controller);
  const can_paste = paste !== null && !controller.threatOn;

  const latest = useRef({ controller, preferences, paste, menu_items, can_paste });
  latest.current = { controller, preferences, paste, menu_items, can_paste };

  const name_menu = useCallback(
    (event: ReactMouseEvent) => {
      const now = latest.current;
      const items: ContextMenuItem[] = [{ label: t('engine.menuEvalBar'), checked: now.preferences.engineEvalBar, on_click: () => change({ engineEvalBar: !now.preferences.engineEvalBar }) }];
      if (now.controller.available.some((engine) => engine.id === 'lc0' && engine.kind === 'server'))
        items.push({ label: t('engine.menuContempt'), checked: now.preferences.engineContempt, on_click: () => change({ engineContempt: !now.preferences.engineContempt }) });
      event.preventDefault();
      open_menu(event, t('engine.menu'), [...items, ...now.menu_items]);
    },
    [open_menu, t, change],
  );

  const line_menu = useCallback(
    (all_lines: EngineLine[], line: EngineLine, event: ReactMouseEvent) => {
      const now = latest.current;
      const send = (chosen: EngineLine[]) => {
        const pgn = lines_to_pgn(now.controller.analysisFen, chosen.map((l) => l.uci));
        if (pgn) now.paste?.(pgn);
      };
      event.preventDefault();
      open_menu(event, t('engine.menu'), [
        { label: t('engine.pasteLine'), on_click: () => send([line]) },
        { label: t('engine.pasteAllLines'), on_click: () => send(all_lines.filter((l) => l.uci.length > 0)) },
      ]);
    },
    [open_menu, t],
  );

  const set_contempt = (choice: ContemptChoice) => {
    const tuning = read_tuning(preferences.engineTuning, 'lc0');
    change({ engineTuning: { ...preferences.engineTuning, lc0: { values: with_contempt(tuning.values, choice), limit: tuning.limit } } });
  };

  const threat_side = side_to_move(fen) === 'white' ? t('engine.threatWhite') : t('engine.threatBlack');
  return (
    <div className="engine-panel" data-testid="engine-panel">
      <Group gap={4} wrap="wrap">
        {controller.available.map((engine) => {
          const on = controller.activeIds.includes(engine.id);
          const label = slot_label(t, engine, null);
          const blocked = !on && controller.full;
          return (
            <Tooltip key={engine.id} label={blocked ? t('engine.full', { label }) : label}>
              <Button
                size="compact-xs"
                variant={on ? 'light' : 'default'}
                aria-pressed={on}
                data-disabled={blocked || undefined}
                onClick={blocked ? undefined : () => controller.toggle(engine.id)}
                leftSection={<IconCpu size={14} color={engine.color} />}
              >
                {label.split(' · ')[0]}
              </Button>
            </Tooltip>
          );
        })}
        <Tooltip label={controller.threatAvailable ? t('engine.threatHint') : t('engine.threatUnavailable')}>
          <Button
            size="compact-xs"
            variant={controller.threatOn ? 'light' : 'default'}
            color={controller.threatOn ? 'red' : undefined}
            aria-pressed={controller.threatOn}
            data-disabled={!controller.threatAvailable || undefined}
            onClick={controller.threatAvailable ? controller.toggleThreat : undefined}
            leftSection={<IconFlame size={14} />}
          >
            {controller.threatOn ? `${t('engine.threat')} · ${threat_side}` : t('engine.threat')}
          </Button>
        </Tooltip>
      </Group>
      {preferences.lichessCloudEval && <CloudEvalBlock fen={fen} notation={preferences.notation} />}
      {slots.map((slot) => (
        <EngineSlotView
          key={slot.engine.id}
          slot={slot}
          fen={fen}
          line_count={controller.lineCount(slot.engine.id)}
          max_lines={max_line_count(slot.engine)}
          eval_bar={preferences.engineEvalBar}
          contempt={preferences.engineContempt && slot.engine.id === 'lc0' && slot.engine.kind === 'server'}
          notation={preferences.notation}
          on_line_count={controller.changeLineCount}
          on_contempt={set_contempt}
          on_name_menu={name_menu}
          on_line_menu={can_paste ? (line, event) => line_menu(slot.lines, line, event) : null}
        />
      ))}
    </div>
  );
}
