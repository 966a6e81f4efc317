import { useState, type PointerEvent as ReactPointerEvent } from 'react';
import { useTranslation } from 'react-i18next';
import type { PanelArea, PanelView } from '../game/panel_layout';
import { panel_choices, type PanelChoice } from '../game/panel_menu';
import { ContextMenu, MenuItem } from './context_menu';

const CHOICE_LABELS: Record<PanelChoice, string> = {
  centre: 'game.placeCenter',
  left: 'game.placeLeft',
  right: 'game.placeRight',
  top: 'game.placeTop',
  bottom: 'game.placeBottom',
  board: 'game.placeBoard',
  close: 'common.close',
};

interface Props {
  view: PanelView;
  title: string;
  area: PanelArea | 'centre';
  selected?: boolean;
  on_select?: () => void;
  on_drag: (view: PanelView, event: ReactPointerEvent) => void;
  on_choice: (view: PanelView, choice: PanelChoice) => void;
}

// A view's title bar: dragged to move the view, or its menu names the place.
export function PanelHeader({ view, title, area, selected, on_select, on_drag, on_choice }: Props) {
  const { t } = useTranslation();
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);
  return (
    <>
      <div className={`panel-header${selected ? ' selected' : ''}`} data-view={view} onPointerDown={(event) => on_drag(view, event)} onClick={on_select}>
        <span className="panel-title">{title}</span>
        <button
          type="button"
          className="link-button panel-menu-button"
          aria-label={t('game.panelMenu')}
          aria-haspopup="menu"
          aria-expanded={menu !== null}
          onPointerDown={(event) => event.stopPropagation()}
          onClick={(event) => {
            event.stopPropagation();
            const box = event.currentTarget.getBoundingClientRect();
            setMenu({ x: box.left, y: box.bottom });
          }}
        >
          ⋮
        </button>
      </div>
      {menu && (
        <ContextMenu x={menu.x} y={menu.y} label={t('game.panelMenu')} on_close={() => setMenu(null)}>
          {panel_choices(view).map((choice) => (
            <MenuItem
              key={choice}
              disabled={choice === area}
              on_click={() => {
                setMenu(null);
                on_choice(view, choice);
              }}
            >
              {t(CHOICE_LABELS[choice])}
            </MenuItem>
          ))}
        </ContextMenu>
      )}
    </>
  );
}
