import { useCallback, useRef, useState, type CSSProperties, type PointerEvent as ReactPointerEvent, type ReactNode } from 'react';
import { GAME_PANELS, narrow_placement, place_view, unplace_view, type PanelArea, type PanelPlacement, type PanelStorage, type PanelView, type SizedArea } from '../game/panel_layout';
import { centre_tab, centre_views, type PanelChoice } from '../game/panel_menu';
import { PanelHeader } from './panel_header';
import { PanelSeparator } from './panel_separator';
import { useElementWidth } from './use_element_width';
import { usePanelDrag } from './use_panel_drag';
import { usePanelLayout, type PanelLayout } from './use_panel_layout';
import './panel_layout.css';

export interface PanelContent {
  title: string;
  body: ReactNode;
}

export type PanelViews = Partial<Record<PanelView, PanelContent>>;

// The board with the views around it: each view in an area of its own or among the centre tabs.
// A page that moves views itself (the engine switch) holds the layout and passes it in.
export function PanelLayoutView({ board, views, storage = GAME_PANELS, layout: held }: { board: ReactNode; views: PanelViews; storage?: PanelStorage; layout?: PanelLayout }) {
  const own = usePanelLayout(storage);
  const { placement: stored, sizes, place, set_size } = held ?? own;
  const layout = useRef<HTMLDivElement>(null);
  const board_column = useRef<HTMLDivElement>(null);
  const width = useElementWidth(layout);
  const [chosen, setChosen] = useState<PanelView | null>(null);

  const drag = usePanelDrag(layout, board_column, (view, area) => place(place_view(stored, view, area)));
  const choose = (view: PanelView, choice: PanelChoice) =>
    place(choice === 'centre' || choice === 'close' ? unplace_view(stored, view) : place_view(stored, view, choice));

  // The headers keep the same handlers from one draw to the next, so moving through the game leaves them be.
  const latest = useRef({ drag, choose });
  latest.current = { drag, choose };
  const on_drag = useCallback((view: PanelView, event: ReactPointerEvent) => latest.current.drag.start(view, event), []);
  const on_choice = useCallback((view: PanelView, choice: PanelChoice) => latest.current.choose(view, choice), []);

  const available = Object.keys(views) as PanelView[];
  const shown = narrow_placement(stored, width);
  const centre = centre_views(available, stored);
  const active = centre_tab(centre, chosen);
  const stacked = !!(placed_view(shown, 'top', views) || placed_view(shown, 'bottom', views));

  const header = (view: PanelView, area: PanelArea | 'centre') => (
    <PanelHeader
      key={view}
      view={view}
      title={views[view]?.title ?? ''}
      area={area}
      selected={area === 'centre' && view === active}
      on_select={area === 'centre' ? setChosen : undefined}
      on_drag={on_drag}
      on_choice={on_choice}
    />
  );
  const area_panel = (area: PanelArea) => {
    const view = placed_view(shown, area, views);
    return view ? (
      <section className={`panel-area ${area}`} data-area={area} aria-label={views[view]?.title}>
        {header(view, area)}
        {views[view]?.body}
      </section>
    ) : null;
  };
  const side = (area: SizedArea) => {
    const panel = area_panel(area);
    if (!panel) return null;
    const separator = <PanelSeparator area={area} size={sizes[area]} layout={layout} on_size={set_size} />;
    const before = area === 'right' || area === 'bottom';
    return (
      <div className={`panel-side ${area}`} style={{ '--panel-size': `${sizes[area]}%` } as CSSProperties}>
        {before && separator}
        {panel}
        {!before && separator}
      </div>
    );
  };

  return (
    <div ref={layout} className={`panel-layout${stacked ? ' stacked' : ''}${drag.target ? ' dragging' : ''}`}>
      {side('top')}
      <div className={`game-body${centre.length ? '' : ' no-centre'}`}>
        {side('left')}
        <div ref={board_column} className={`board-column${drag.target === 'board' ? ' drop-target' : ''}`}>
          {board}
          {area_panel('board')}
        </div>
        {active && (
          <div className="moves-column">
            <div className="panel-tabs">{centre.map((view) => header(view, 'centre'))}</div>
            {views[active]?.body}
          </div>
        )}
        {side('right')}
      </div>
      {side('bottom')}
      {drag.target && drag.target !== 'board' && <div className={`panel-drop-hint ${drag.target}`} />}
    </div>
  );
}

// A stored placement may name a view this page does not offer; its area then stays closed.
function placed_view(placement: PanelPlacement, area: PanelArea, views: PanelViews): PanelView | undefined {
  const view = placement[area];
  return view && views[view] ? view : undefined;
}
