import { ActionIcon, Menu, Tooltip } from '@mantine/core';
import { IconArrowBarDown, IconArrowBarUp, IconDotsVertical, IconLayoutAlignCenter, IconLayoutSidebarLeftExpand, IconLayoutSidebarRightExpand, IconLayoutBoardSplit, IconX } from '@tabler/icons-react';
import { memo, type PointerEvent as ReactPointerEvent, type ReactNode, type SyntheticEvent } from 'react';
import { useTranslation } from 'react-i18next';
import type { PanelArea, PanelView } from '../game/panel_layout';
import { panel_choices, type PanelChoice } from '../game/panel_menu';

const CHOICES: Record<PanelChoice, { label: string; icon: ReactNode }> = {
  centre: { label: 'game.placeCenter', icon: <IconLayoutAlignCenter size={16} /> },
  left: { label: 'game.placeLeft', icon: <IconLayoutSidebarLeftExpand size={16} /> },
  right: { label: 'game.placeRight', icon: <IconLayoutSidebarRightExpand size={16} /> },
  top: { label: 'game.placeTop', icon: <IconArrowBarUp size={16} /> },
  bottom: { label: 'game.placeBottom', icon: <IconArrowBarDown size={16} /> },
  board: { label: 'game.placeBoard', icon: <IconLayoutBoardSplit size={16} /> },
  close: { label: 'common.close', icon: <IconX size={16} /> },
};

interface Props {
  view: PanelView;
  title: string;
  area: PanelArea | 'centre';
  selected?: boolean;
  on_select?: (view: PanelView) => void;
  on_drag: (view: PanelView, event: ReactPointerEvent) => void;
  on_choice: (view: PanelView, choice: PanelChoice) => void;
}

// The menu's button neither drags nor selects its view.
const own = (event: SyntheticEvent) => event.stopPropagation();

// A view's title bar: dragged to move the view, or its menu names the place.
export const PanelHeader = memo(function PanelHeader({ view, title, area, selected, on_select, on_drag, on_choice }: Props) {
  const { t } = useTranslation();
  return (
    <div className={`panel-header${selected ? ' selected' : ''}`} data-view={view} onPointerDown={(event) => on_drag(view, event)} onClick={on_select && (() => on_select(view))}>
      <span className="panel-title">{title}</span>
      <span onPointerDown={own} onClick={own}>
        <Menu position="bottom-end" shadow="md">
          <Menu.Target>
            <Tooltip label={t('game.panelMenu')}>
              <ActionIcon variant="subtle" color="gray" size="sm" aria-label={t('game.panelMenu')}>
                <IconDotsVertical size={16} />
              </ActionIcon>
            </Tooltip>
          </Menu.Target>
          <Menu.Dropdown aria-label={t('game.panelMenu')}>
            {panel_choices(view).map((choice) => (
              <Menu.Item key={choice} leftSection={CHOICES[choice].icon} disabled={choice === area} onClick={() => on_choice(view, choice)}>
                {t(CHOICES[choice].label)}
              </Menu.Item>
            ))}
          </Menu.Dropdown>
        </Menu>
      </span>
    </div>
  );
});
