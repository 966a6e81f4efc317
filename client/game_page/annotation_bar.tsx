import { ActionIcon, Button, Group, Menu, Tooltip } from '@mantine/core';
import { IconCheck, IconClock, IconDots, IconMessage, IconRepeat } from '@tabler/icons-react';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { EVAL_GROUPS, nag_glyph, OTHER_SYMBOLS, QUALITY_NAGS, split_nags } from '../chess/nags';
import type { MoveNode } from '../game/game_types';
import { IconButton } from '../ui/icon_button';
import type { NodeActions } from './use_node_actions';

interface Props {
  node: MoveNode | null;
  can_edit: boolean;
  repeat_as_variation: boolean;
  on_repeat_toggle: () => void;
  on_comment: () => void;
  on_clock: () => void;
  actions: NodeActions;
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
export function AnnotationBar({ node, can_edit, repeat_as_variation, on_repeat_toggle, on_comment, on_clock, actions }: Props) {
  const { t } = useTranslation();
  if (!can_edit) return null;
  const { quality, evaluation } = split_nags(node?.nag ?? null, node?.nag2 ?? null);
  const symbol = node?.cbAnnotations?.nag3 ?? null;
  const nag_name = (nag: number) => t(`annotation.nag_${nag}`, { defaultValue: nag_glyph(nag) });
  const disabled = node === null;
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
              onClick={() => node && actions.toggle_nag(node, nag)}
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
            on_pick={(nag) => node && actions.toggle_nag(node, nag)}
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
        on_pick={(nag) => node && actions.set_symbol(node, nag === symbol ? null : nag)}
      />
      <IconButton label={t('annotation.dialogTitle')} on_click={on_comment}>
        <IconMessage size={18} />
      </IconButton>
      <IconButton label={t('clockEdit.addTitle')} on_click={on_clock} disabled={disabled}>
        <IconClock size={18} />
      </IconButton>
      <Tooltip label={t(repeat_as_variation ? 'game.repeatVariationOn' : 'game.repeatVariationOff')} multiline w={300}>
        <ActionIcon
          variant={repeat_as_variation ? 'filled' : 'subtle'}
          color={repeat_as_variation ? undefined : 'gray'}
          aria-label={t('game.repeatVariation')}
          aria-pressed={repeat_as_variation}
          onClick={on_repeat_toggle}
        >
          <IconRepeat size={18} />
        </ActionIcon>
      </Tooltip>
    </Group>
  );
}
