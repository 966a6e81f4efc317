import { useEffect, useState } from 'react';
import { read_player_search, search_color, write_player_search, type PlayerSearch } from './player_search';

const TYPING_PAUSE_MS = 300;

// The filter as typed (stored per scope for the session) and as sent, the text once typing pauses.
export function usePlayerSearch(scope_key: string) {
  const [stored, setStored] = useState(() => ({ key: scope_key, search: read_player_search(window.sessionStorage, scope_key) }));
  const current = stored.key === scope_key ? stored : { key: scope_key, search: read_player_search(window.sessionStorage, scope_key) };
  if (current !== stored) setStored(current);
  const search = current.search;

  const [sent_text, setSentText] = useState(search.text);
  useEffect(() => {
    const timer = setTimeout(() => setSentText(search.text.trim()), TYPING_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [search.text]);

  function set(next: PlayerSearch) {
    write_player_search(window.sessionStorage, scope_key, next);
    setStored({ key: scope_key, search: next });
  }

  return {
    search,
    set,
    sent: { text: sent_text },
    sent_color: sent_text ? search_color(search) : undefined,
  };
}
