import { ActionIcon, Group, SegmentedControl, Text, Tooltip } from '@mantine/core';
import { IconCpu, IconHourglassHigh, IconMinus, IconPlus } from '@tabler/icons-react';
import { memo, type MouseEvent as ReactMouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { san_display } from '../chess/san_display';
import type { Notation } from '../preferences/preferences';
import { contempt_choice, type ContemptChoice } from './contempt';
import { error_text, slot_label } from './engine_labels';
import type { EngineLine } from './engine_types';
import { EvalBar } from './eval_bar';
import { line_moves } from './line_moves';
import { playability } from './playability';
import { PlayabilityBars } from './playability_bars';
import { format_score } from './score';
import type { EngineSlot } from './use_analysis_controller';

interface Props {
  slot: EngineSlot;
  fen: string;
  line_count: number;
  max_lines: number;
  eval_bar: boolean;
  contempt: boolean;
  notation: Notation;
  on_line_count: (id: string, delta: number) => void;
  on_contempt: (choice: ContemptChoice) => void;
  on_name_menu: (event: ReactMouseEvent) => void;
  on_line_menu: ((line: EngineLine, event: ReactMouseEvent) => void) | null;
}

// One engine's header, bar and lines.
export const EngineSlotView = memo(function EngineSlotView(props: Props) {
  const { t } = useTranslation();
  const { slot, fen, line_count, max_lines, notation } = props;
  const { engine } = slot;
  const [name, where] = slot_label(t, engine, slot.engineName).split(' · ');
  const rating = playability(slot.lines, fen);
  const first = slot.lines[0];
  return (
    <section className="engine-slot" aria-label={name} data-engine={engine.id} data-fen={slot.fen} data-depth={slot.depth} data-thinking={slot.thinking || undefined}>
      <div className="engine-slot-header">
        <IconCpu size={16} color={engine.color} aria-hidden />
        <Tooltip label={where} disabled={!where}>
          <span className="engine-slot-name" style={{ color: engine.color }} onContextMenu={props.on_name_menu}>
            {name}
          </span>
        </Tooltip>
        {slot.ready && (
          <Group gap={4} wrap="nowrap">
            <Text size="xs" c="dimmed" className="engine-depth">
              d{slot.depth}
            </Text>
            {/* A still mark: an animation would take the page's time from the engine for as long as it thinks. */}
            {slot.thinking && <IconHourglassHigh size={12} aria-label={t('engine.thinking')} />}
          </Group>
        )}
        {rating && <PlayabilityBars rating={rating} />}
        {!slot.ready && !slot.error && (
          <Text size="xs" c="dimmed">
            {t('engine.loading')}
          </Text>
        )}
        <Group gap={2} wrap="nowrap" ms="auto">
          <Tooltip label={t('engine.fewerLines')}>
            <ActionIcon size="sm" variant="subtle" color="gray" aria-label={t('engine.fewerLines')} disabled={line_count <= 1} onClick={() => props.on_line_count(engine.id, -1)}>
              <IconMinus size={14} />
            </ActionIcon>
          </Tooltip>
          <Text size="xs" aria-label={t('engine.lineCount')} data-testid="line-count">
            {line_count}
          </Text>
          <Tooltip label={t('engine.moreLines')}>
            <ActionIcon size="sm" variant="subtle" color="gray" aria-label={t('engine.moreLines')} disabled={line_count >= max_lines} onClick={() => props.on_line_count(engine.id, 1)}>
              <IconPlus size={14} />
            </ActionIcon>
          </Tooltip>
        </Group>
      </div>
      {props.contempt && (
        <SegmentedControl
          size="xs"
          value={contempt_choice(engine.values)}
          onChange={(value) => props.on_contempt(value as ContemptChoice)}
          data={[
            { value: 'off', label: t('engine.contemptOff') },
            { value: 'white', label: t('engine.contemptWhite') },
            { value: 'black', label: t('engine.contemptBlack') },
          ]}
        />
      )}
      {props.eval_bar && (first || slot.thinking) && <EvalBar cp={first?.cp ?? null} mate={first?.mate ?? null} pending={!first || (first.cp === null && first.mate === null)} />}
      {slot.error ? (
        <Text size="sm" c="red" role="alert">
          {error_text(t, slot.error)}
        </Text>
      ) : slot.ready && !slot.thinking && slot.lines.length === 0 ? (
        <Text size="sm" c="dimmed">
          {t('engine.waiting')}
        </Text>
      ) : (
        slot.lines.map((line) => (
          <div key={line.multipv} className="engine-line" data-rank={line.multipv} onContextMenu={props.on_line_menu ? (event) => props.on_line_menu!(line, event) : undefined}>
            <span>{line.multipv}.</span>
            <span className="score">{format_score(line.cp, line.mate)}</span>
            <span className="moves">
              {line_moves(fen, line)
                .map((move) => `${move.number ?? ''}${san_display(move.san, notation)}`)
                .join(' ')}
            </span>
          </div>
        ))
      )}
    </section>
  );
});
