import { useSyncExternalStore } from 'react';
import type { ThemeChoice } from '../../page/apply_theme';

const DARK_QUERY = '(prefers-color-scheme: dark)';

function subscribe(changed: () => void): () => void {
  const query = window.matchMedia(DARK_QUERY);
  query.addEventListener('change', changed);
  return () => query.removeEventListener('change', changed);
}

const system_is_dark = () => window.matchMedia(DARK_QUERY).matches;

// The scheme the page draws in; "system" follows the system setting live.
export function useColorScheme(choice: ThemeChoice): 'light' | 'dark' {
  const dark = useSyncExternalStore(subscribe, system_is_dark);
  return choice === 'system' ? (dark ? 'dark' : 'light') : choice;
}
