import { useEffect, useRef, useState } from 'react';
import { ALL_IN_ONE_MIN_WIDTH, all_in_one_step, read_all_in_one, room_under_board } from '../game/all_in_one';
import { usePreferences } from '../preferences/preferences_context';
import type { PanelLayout } from './use_panel_layout';

const KEY = 'qmGameAllInOne';

// The width beside the navigation rail, and the window's height.
function measure() {
  const main = document.querySelector<HTMLElement>('.mantine-AppShell-main');
  return { width: main?.clientWidth ?? window.innerWidth, height: window.innerHeight };
}

function useContentSize() {
  const [size, setSize] = useState(measure);
  useEffect(() => {
    const resized = () => setSize(measure());
    window.addEventListener('resize', resized);
    return () => window.removeEventListener('resize', resized);
  }, []);
  return size;
}

// With the preference on a wide window, the reference, repertoire and engine all stand round the board.
export function useAllInOne(layout: PanelLayout) {
  const [preferences] = usePreferences();
  const { width, height } = useContentSize();
  const on = preferences.allInOneView && width >= ALL_IN_ONE_MIN_WIDTH;
  const room = room_under_board(height);
  const { placement, sizes } = layout;
  const arrange = useRef(layout.arrange);
  arrange.current = layout.arrange;
  useEffect(() => {
    const memo = read_all_in_one(localStorage.getItem(KEY));
    const step = all_in_one_step(on, room, { placement, sizes }, memo);
    if (step.memo !== memo) {
      if (step.memo) localStorage.setItem(KEY, JSON.stringify(step.memo));
      else localStorage.removeItem(KEY);
    }
    if (step.arrangement) arrange.current(step.arrangement);
  }, [on, room, placement, sizes]);
}
