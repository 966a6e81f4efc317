import { useCallback, useEffect, useState } from 'react';
import { parse_view, VIEW_KEY, type CollectionsView } from './collections_filter';

// The filters live for the browser session, so coming back to the page finds them as they were.
export function useCollectionsView(): [CollectionsView, (patch: Partial<CollectionsView>) => void] {
  const [view, setView] = useState(() => parse_view(window.sessionStorage.getItem(VIEW_KEY)));
  useEffect(() => window.sessionStorage.setItem(VIEW_KEY, JSON.stringify(view)), [view]);
  const change = useCallback((patch: Partial<CollectionsView>) => setView((current) => ({ ...current, ...patch })), []);
  return [view, change];
}
