import { ColorSwatch } from '@mantine/core';
import type { TFunction } from 'i18next';
import type { ContextMenuItem } from '../app/frame/context_menu_host';
import { COMMENT_COLORS } from '../game/move_display';

// The colour of one comment slot; "Default" removes it.
export function comment_color_items(t: TFunction, current: string | null, on_pick: (color: string | null) => void): ContextMenuItem[] {
  return [
    ...Object.entries(COMMENT_COLORS).map(([name, color]) => ({
      label: t(`commentColor.${name}`),
      icon: <ColorSwatch color={color} size={12} />,
      checked: current === color,
      on_click: () => on_pick(color),
    })),
    { label: t('commentColor.auto'), checked: current === null, divider: true, on_click: () => on_pick(null) },
  ];
}
