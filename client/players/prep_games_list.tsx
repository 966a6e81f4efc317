import { Stack, Table, Text } from '@mantine/core';
import { useMediaQuery } from '@mantine/hooks';
import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useContextMenu } from '../app/frame/context_menu_host';
import { GamePager } from '../games/game_pager';
import { DataTable } from '../ui/data_table';
import { game_row_items } from './game_row_actions';
import { prep_calls } from './prep_calls';
import { prep_pairs, type PrepFilters } from './prep_filters';

export const PREP_GAMES_LIMIT = 50;

// The opponent's games under the current filters, a page at a time.
export function PrepGamesList({ filters, page, on_page }: { filters: PrepFilters; page: number; on_page: (page: number) => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const open_menu = useContextMenu();
  const narrow = useMediaQuery('(max-width: 40em)');
  const pairs = [...prep_pairs(filters, new Date().getFullYear()), ['color', filters.color], ['page', String(page)], ['limit', String(PREP_GAMES_LIMIT)]] as [string, string][];
  const list = useQuery({
    queryKey: ['prep-games', pairs],
    queryFn: () => prep_calls.games(pairs),
    staleTime: 60_000,
    retry: 1,
    placeholderData: keepPreviousData,
  });
  const answer = list.data;
  const pages = answer ? Math.max(1, Math.ceil(answer.total / (answer.limit || PREP_GAMES_LIMIT))) : 1;
  const open = (id: string) => void navigate(`/games/${encodeURIComponent(id)}`);

  if (list.error && !answer) return <Text c="red">{list.error.message}</Text>;
  return (
    <Stack gap="sm">
      <Text size="sm" c="dimmed" role="status">
        {answer ? t('preparation.totalGames', { count: answer.total }) : t('common.loading')}
      </Text>
      {answer && answer.games.length === 0 ? (
        <Text c="dimmed">{t('preparation.noResults')}</Text>
      ) : (
        <DataTable aria-label={t('preparation.gamesLabel')}>
          <Table.Thead>
            <Table.Tr>
              <Table.Th>{t('gameHeader.white')}</Table.Th>
              <Table.Th>{t('gameHeader.whiteElo')}</Table.Th>
              <Table.Th>{t('gameHeader.black')}</Table.Th>
              <Table.Th>{t('gameHeader.blackElo')}</Table.Th>
              <Table.Th>{t('gameHeader.result')}</Table.Th>
              {!narrow && <Table.Th>{t('gameHeader.event')}</Table.Th>}
              <Table.Th>{t('gameHeader.date')}</Table.Th>
              {!narrow && <Table.Th>{t('gameHeader.eco')}</Table.Th>}
            </Table.Tr>
          </Table.Thead>
          <Table.Tbody>
            {answer?.games.map((game) => (
              <Table.Tr
                key={game.id}
                style={{ cursor: 'pointer' }}
                onClick={() => open(String(game.id))}
                onContextMenu={(event) => {
                  event.preventDefault();
                  open_menu(event, `${game.white} – ${game.black}`, game_row_items(t, game, open));
                }}
              >
                <Table.Td>{game.white}</Table.Td>
                <Table.Td data-numeric>{game.whiteElo ?? ''}</Table.Td>
                <Table.Td>{game.black}</Table.Td>
                <Table.Td data-numeric>{game.blackElo ?? ''}</Table.Td>
                <Table.Td>{game.result}</Table.Td>
                {!narrow && <Table.Td>{game.event ?? ''}</Table.Td>}
                <Table.Td>{narrow ? (game.gameDate ?? '').slice(0, 4) : (game.gameDate ?? '')}</Table.Td>
                {!narrow && <Table.Td>{game.eco ?? ''}</Table.Td>}
              </Table.Tr>
            ))}
          </Table.Tbody>
        </DataTable>
      )}
      {pages > 1 && <GamePager page={page} pages={pages} count={t('preparation.pageOf', { page, pages })} on_page={on_page} />}
    </Stack>
  );
}
