import { useCallback, useState } from 'react';
import { EMPTY_FORM, parse_search_state, type GameSearchForm, type SearchState } from './search_form';

const STORAGE_KEY = 'qmSearchGames';

function store(state: SearchState): void {
  try {
    sessionStorage.setItem(STORAGE_KEY, JSON.stringify(state));
  } catch {
    // A full or refused storage only loses the form for the next visit.
  }
}

// The form being edited and the last applied one, kept for the browser session.
export function useSearchState() {
  const [state, setState] = useState<SearchState>(() => parse_search_state(sessionStorage.getItem(STORAGE_KEY)));
  const [page, setPage] = useState(1);
  const update = useCallback((next: SearchState) => {
    setState(next);
    store(next);
  }, []);
  const edit = (fields: Partial<GameSearchForm>) => update({ ...state, form: { ...state.form, ...fields } });
  const apply = () => {
    update({ ...state, applied: state.form });
    setPage(1);
  };
  const clear = () => {
    setState({ form: EMPTY_FORM, applied: null });
    setPage(1);
    sessionStorage.removeItem(STORAGE_KEY);
  };
  return { ...state, page, set_page: setPage, edit, apply, clear };
}
