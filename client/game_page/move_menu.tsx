import { ColorSwatch } from '@mantine/core';
import { IconArrowBarToLeft, IconArrowBarToRight, IconArrowBigUpLines, IconClock, IconMessage, IconReplace, IconTarget, IconTrash } from '@tabler/icons-react';
import type { TFunction } from 'i18next';
import type { ContextMenuItem } from '../app/frame/context_menu_host';
import type { MoveNode, MoveTag } from '../game/game_types';

interface MoveMenu {
  node: MoveNode;
  can_edit: boolean;
  tags: MoveTag[];
  // Tags only where moves carry them (stored games).
  actions: Record<'promote' | 'truncate' | 'truncate_before' | 'delete_from', (node: MoveNode) => unknown> & { toggle_tag?: (node: MoveNode, tag_id: string) => unknown };
  on_comment: () => void;
  on_clock: () => void;
  // Absent where moves are not replaced in place (the analysis board).
  on_replace?: () => void;
  on_exercise: () => void;
}

// A move's menu; the three removals ask once more before they act.
export function move_menu_items(t: TFunction, { node, can_edit, tags, actions, on_comment, on_clock, on_replace, on_exercise }: MoveMenu): ContextMenuItem[] {
  const removal = (kind: 'truncate' | 'truncate_before' | 'delete_from', label: string, icon: ContextMenuItem['icon']): ContextMenuItem => ({
    label,
    icon,
    disabled: !can_edit,
    danger: kind === 'delete_from',
    confirm: { question: t(`annotation.confirm_${kind}`), yes: t('annotation.confirmYes'), no: t('common.cancel') },
    on_click: () => void actions[kind](node),
  });
  const main = node.orderIndex === 0;
  const toggle_tag = actions.toggle_tag;
  return [
    { label: t('annotation.editComment'), icon: <IconMessage size={16} />, disabled: !can_edit, on_click: on_comment },
    { label: t('annotation.promote'), icon: <IconArrowBigUpLines size={16} />, disabled: !can_edit || main, hint: main ? t('annotation.promoteAlreadyMain') : undefined, on_click: () => void actions.promote(node) },
    ...(on_replace ? [{ label: t('annotation.replace'), icon: <IconReplace size={16} />, disabled: !can_edit, hint: t('annotation.replaceHint'), on_click: on_replace }] : []),
    { label: t(node.cbAnnotations?.clk !== undefined ? 'clockEdit.editTitle' : 'clockEdit.addTitle'), icon: <IconClock size={16} />, disabled: !can_edit, on_click: on_clock },
    { ...removal('truncate', t('annotation.truncate'), <IconArrowBarToRight size={16} />), divider: true },
    removal('truncate_before', t('annotation.truncateBefore'), <IconArrowBarToLeft size={16} />),
    removal('delete_from', t('annotation.deleteFrom'), <IconTrash size={16} />),
    { label: t('exercise.title'), icon: <IconTarget size={16} />, divider: true, on_click: on_exercise },
    ...(can_edit && toggle_tag
      ? tags.map((tag, i) => ({
          label: tag.name,
          icon: <ColorSwatch color={tag.color} size={12} />,
          checked: node.tags.some((own) => own.id === tag.id),
          divider: i === 0,
          on_click: () => void toggle_tag(node, tag.id),
        }))
      : []),
  ];
}
