import { Table } from '@mantine/core';
import { IconDots, IconExternalLink, IconFolder, IconTrophy } from '@tabler/icons-react';
import { useState, type MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useContextMenu } from '../app/frame/context_menu_host';
import { collection_path } from '../collections/row_menu';
import { useNarrowScreen } from '../collections/use_narrow_screen';
import type { SearchRow } from '../endpoints/game_search';
import { TournamentDialog } from '../tournament/tournament_dialog';
import { has_event } from '../tournament/tournament_format';
import { DataTable } from '../ui/data_table';
import { IconButton } from '../ui/icon_button';

const game_path = (id: string) => `/games/${encodeURIComponent(id)}`;
const year_of = (date: string | null) => (date && /^\d{4}/.test(date) ? date.slice(0, 4) : '');
const result_text = (result: string) => (result === '1/2-1/2' ? '½-½' : result);

// One page of found games; a click opens the game, the menu also leads to its collection and its tournament.
export function SearchResults({ rows }: { rows: SearchRow[] }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const narrow = useNarrowScreen();
  const open_menu = useContextMenu();
  const [standings, setStandings] = useState<string | null>(null);

  const menu = (event: MouseEvent, row: SearchRow) => {
    event.preventDefault();
    event.stopPropagation();
    open_menu(event, `${row.white} – ${row.black}`, [
      { label: t('searchGames.openGame'), icon: <IconExternalLink size={16} />, on_click: () => navigate(game_path(row.id)) },
      { label: t('searchGames.goToCollection'), icon: <IconFolder size={16} />, on_click: () => navigate(collection_path(row.databaseId)) },
      ...(has_event(row.event) ? [{ label: t('tournament.title'), icon: <IconTrophy size={16} />, on_click: () => setStandings(row.id) }] : []),
    ]);
  };

  const elo = t('searchGames.elo');
  return (
    <>
      <DataTable aria-label={t('searchGames.results')}>
        <Table.Thead>
          <Table.Tr>
            <Table.Th>{t('gameHeader.white')}</Table.Th>
            <Table.Th data-numeric>{elo}</Table.Th>
            <Table.Th>{t('gameHeader.black')}</Table.Th>
            <Table.Th data-numeric>{elo}</Table.Th>
            <Table.Th>{t('gameHeader.result')}</Table.Th>
            {narrow ? (
              <Table.Th>{t('searchGames.year')}</Table.Th>
            ) : (
              <>
                <Table.Th>{t('gameHeader.event')}</Table.Th>
                <Table.Th>{t('gameHeader.date')}</Table.Th>
                <Table.Th>{t('gameHeader.eco')}</Table.Th>
                <Table.Th data-numeric>{t('collection.colMoves')}</Table.Th>
                <Table.Th>{t('collection.colComments')}</Table.Th>
                <Table.Th>{t('searchGames.collection')}</Table.Th>
              </>
            )}
            <Table.Th aria-label={t('collection.actions')} w={44} />
          </Table.Tr>
        </Table.Thead>
        <Table.Tbody>
          {rows.map((row) => (
            <Table.Tr key={row.id} data-clickable onClick={() => navigate(game_path(row.id))} onContextMenu={(event) => menu(event, row)}>
              <Table.Td>{row.white}</Table.Td>
              <Table.Td data-numeric>{row.whiteElo ?? ''}</Table.Td>
              <Table.Td>{row.black}</Table.Td>
              <Table.Td data-numeric>{row.blackElo ?? ''}</Table.Td>
              <Table.Td>{result_text(row.result)}</Table.Td>
              {narrow ? (
                <Table.Td>{year_of(row.gameDate)}</Table.Td>
              ) : (
                <>
                  <Table.Td>{row.event ?? ''}</Table.Td>
                  <Table.Td>{row.gameDate ?? ''}</Table.Td>
                  <Table.Td>{row.eco ?? ''}</Table.Td>
                  <Table.Td data-numeric>{row.moveCount || ''}</Table.Td>
                  <Table.Td>{row.hasComments ? t('collection.colComments') : ''}</Table.Td>
                  <Table.Td>{row.collection}</Table.Td>
                </>
              )}
              <Table.Td onClick={(event) => menu(event, row)}>
                <IconButton label={t('searchGames.rowMenu')} size="sm">
                  <IconDots size={16} />
                </IconButton>
              </Table.Td>
            </Table.Tr>
          ))}
        </Table.Tbody>
      </DataTable>
      {standings && <TournamentDialog game_id={standings} on_close={() => setStandings(null)} />}
    </>
  );
}
