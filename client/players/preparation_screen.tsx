import { Container, Stack, Title } from '@mantine/core';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { PlayerNamePicker } from './name_picker';
import { line_history, START_HISTORY, type BoardHistory } from './prep_board';
import { PrepBoardView } from './prep_board_view';
import { history_key } from './prep_filters';
import { PrepFiltersBar } from './prep_filters_bar';
import { PrepGamesList } from './prep_games_list';
import { PrepSummaryView } from './prep_summary_view';
import { RecentPreparations } from './recent_preparations';
import { usePrepState } from './use_prep_state';
import './players.css';

// Studying an opponent: their spellings, filters, and a summary, their games or their tree.
export default function PreparationScreen() {
  const { t } = useTranslation();
  const state = usePrepState();
  const { filters, set } = state;
  const title = t('screens.preparation');
  useScreenTitle(title);
  useBreadcrumbs([{ label: title }]);

  // The list goes back to its first page and the board to the start when the preparation changes.
  const list_key = `${history_key(filters)}|${filters.players.join('|')}`;
  const [page, setPage] = useState({ key: list_key, page: 1 });
  const current_page = page.key === list_key ? page.page : 1;
  const first = filters.players[0] ?? '';
  const [board, setBoard] = useState<{ player: string; history: BoardHistory }>({ player: first, history: START_HISTORY });
  const history = board.player === first ? board.history : START_HISTORY;

  function show_line(line: string[]) {
    setBoard({ player: first, history: line_history(line) });
    set({ view: 'board' });
  }

  return (
    <Container size="xl" py="lg" component="main">
      <Stack gap="md">
        <Title order={1}>{title}</Title>
        <PlayerNamePicker names={filters.players} on_change={(players) => set({ players })} />
        {filters.players.length === 0 ? (
          <RecentPreparations history={state.history} on_restore={state.restore} on_forget={state.forget} />
        ) : (
          <>
            <PrepFiltersBar filters={filters} on_change={set} />
            {filters.view === 'summary' && <PrepSummaryView filters={filters} moves={state.first_moves} on_moves={state.set_first_moves} on_line={show_line} />}
            {filters.view === 'list' && <PrepGamesList filters={filters} page={current_page} on_page={(n) => setPage({ key: list_key, page: n })} />}
            {filters.view === 'board' && <PrepBoardView filters={filters} history={history} on_history={(next) => setBoard({ player: first, history: next })} />}
          </>
        )}
      </Stack>
    </Container>
  );
}
