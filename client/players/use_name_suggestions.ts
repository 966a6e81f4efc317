import { useDebouncedValue } from '@mantine/hooks';
import { useQuery } from '@tanstack/react-query';
import { ALL_NAMES_LIMIT, asks_server, SERVER_QUERY_LIMIT, suggestions } from './name_suggestions';
import { prep_calls } from './prep_calls';

const FIVE_MINUTES = 5 * 60_000;
const TYPING_PAUSE_MS = 250;

export const NAMES_KEY = 'prep-players';

// The full list is fetched the first time the list opens; longer texts also ask the server.
export function useNameSuggestions(text: string, opened: boolean) {
  const [typed] = useDebouncedValue(text, TYPING_PAUSE_MS);
  const all = useQuery({
    queryKey: [NAMES_KEY, 'all'],
    queryFn: () => prep_calls.players('', ALL_NAMES_LIMIT),
    staleTime: FIVE_MINUTES,
    gcTime: 6 * FIVE_MINUTES,
    enabled: opened,
  });
  const server = useQuery({
    queryKey: [NAMES_KEY, 'q', typed.trim()],
    queryFn: () => prep_calls.players(typed.trim(), SERVER_QUERY_LIMIT),
    staleTime: FIVE_MINUTES,
    enabled: opened && asks_server(typed),
  });
  const counts = new Map((all.data?.players ?? []).map((entry) => [entry.name, entry.count]));
  return {
    count_of: (name: string) => counts.get(name) ?? 0,
    shown: suggestions(all.data?.players ?? [], typed, server.data?.players ?? []),
    loading: all.isPending && opened,
  };
}
