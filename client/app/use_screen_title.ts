import { useEffect } from 'react';
import { set_screen_title } from '../page/screen_title';

export function useScreenTitle(title: string | undefined): void {
  useEffect(() => set_screen_title(title), [title]);
}
