import { ActionIcon, Button, Group, Menu, Tooltip } from '@mantine/core';
import { IconCheck, IconClock, IconDots, IconMessage, IconRepeat } from '@tabler/icons-react';
import { memo, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { EVAL_GROUPS, nag_glyph, OTHER_SYMBOLS, QUALITY_NAGS, split_nags } from '../chess/nags';
import type { MoveNode } from '../game/game_types';
import { IconButton } from '../ui/icon_button';

interface Tools {
  repeat_as_variation?: boolean;
  on_nag: (nag: number) => void;
  on_symbol: (nag: number | null) => void;
  // Absent where a move already there is always selected (the analysis board).
  on_repeat_toggle?: () => void;
  on_comment: () => void;
  on_clock: () => void;
}

interface Marks {
  quality: number | null;
  evaluation: number | null;
  symbol: number | null;
  disabled: boolean;
}

// A compact button that opens a list of glyphs; the one set is ticked, and picking it again takes it off.
function GlyphMenu({ label, face, active, disabled, nags, chosen, name, on_pick }: { label: string; face: ReactNode; active: boolean; disabled: boolean; nags: number[]; chosen: number | null; name: (nag: number) => string; on_pick: (nag: number) => void }) {
  return (
    <Menu position="bottom-start" shadow="md">
      <Menu.Target>
        <Tooltip label={label}>
          <Button size="compact-sm" variant={active ? 'filled' : 'default'} disabled={disabled} aria-label={label} miw={40}>
            {face}
          </Button>
        </Tooltip>
      </Menu.Target>
      <Menu.Dropdown>
        {nags.map((nag) => (
          <Menu.Item key={nag} leftSection={<span className="glyph-cell">{nag_glyph(nag) || `$${nag}`}</span>} rightSection={nag === chosen ? <IconCheck size={16} /> : null} onClick={() => on_pick(nag)}>
            {name(nag)}
          </Menu.Item>
        ))}
      </Menu.Dropdown>
    </Menu>
  );
}

// The editing tools for the current move: quality toggles, evaluation pickers, other symbols, comment and clock.
export function AnnotationBar({ node, ...tools }: Tools & { node: MoveNode | null }) {
  const { quality, evaluation } = split_nags(node?.nag ?? null, node?.nag2 ?? null);
  return <AnnotationTools quality={quality} evaluation={evaluation} symbol={node?.cbAnnotations?.nag3 ?? null} disabled={node === null} {...tools} />;
}

// Drawn again only when the marks change, not on every move.
const AnnotationTools = memo(function AnnotationTools({ quality, evaluation, symbol, disabled, repeat_as_variation, on_nag, on_symbol, on_repeat_toggle, on_comment, on_clock }: Tools & Marks) {
  const { t } = useTranslation();
  const nag_name = (nag: number) => t(`annotation.nag_${nag}`, { defaultValue: nag_glyph(nag) });
  return (
    <Group gap={6} role="toolbar" aria-label={t('annotation.toolbar')} className="annotation-bar">
      <Button.Group>
        {QUALITY_NAGS.map((nag) => (
          <Tooltip key={nag} label={nag_name(nag)}>
            <Button
              size="compact-sm"
              variant={quality === nag ? 'filled' : 'default'}
              miw={32}
              aria-label={nag_name(nag)}
              aria-pressed={quality === nag}
              disabled={disabled}
              onClick={() => on_nag(nag)}
            >
              {nag_glyph(nag)}
            </Button>
          </Tooltip>
        ))}
      </Button.Group>
      {EVAL_GROUPS.map((group) => {
        const chosen = evaluation !== null && group.nags.includes(evaluation) ? evaluation : null;
        return (
          <GlyphMenu
            key={group.key}
            label={t(`annotation.${group.key}`)}
            face={nag_glyph(chosen ?? group.default)}
            active={chosen !== null}
            disabled={disabled}
            nags={group.nags}
            chosen={chosen}
            name={nag_name}
            on_pick={on_nag}
          />
        );
      })}
      <GlyphMenu
        label={t('annotation.symbols')}
        face={symbol !== null ? nag_glyph(symbol) || `$${symbol}` : <IconDots size={16} />}
        active={symbol !== null}
        disabled={disabled}
        nags={OTHER_SYMBOLS}
        chosen={symbol}
        name={nag_name}
        on_pick={(nag) => on_symbol(nag === symbol ? null : nag)}
      />
      <IconButton label={t('annotation.dialogTitle')} on_click={on_comment}>
        <IconMessage size={18} />
      </IconButton>
      <IconButton label={t('clockEdit.addTitle')} on_click={on_clock} disabled={disabled}>
        <IconClock size={18} />
      </IconButton>
      {on_repeat_toggle && (
        <Tooltip label={t(repeat_as_variation ? 'game.repeatVariationOn' : 'game.repeatVariationOff')} multiline w={300}>
          <ActionIcon
            variant={repeat_as_variation ? 'filled' : 'subtle'}
            color={repeat_as_variation ? undefined : 'gray'}
            aria-label={t('game.repeatVariation')}
            aria-pressed={!!repeat_as_variation}
            onClick={on_repeat_toggle}
          >
            <IconRepeat size={18} />
          </ActionIcon>
        </Tooltip>
      )}
    </Group>
  );
});
