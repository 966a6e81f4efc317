import { Alert, Anchor, Button, Loader, ScrollArea, Stack, Table, Text, Tooltip } from '@mantine/core';
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { display_date } from '../game/game_title';
import { ApiError } from '../platform/api';
import { tournament, type CrossResult, type TournamentTable } from '../endpoints/tournament';
import { DataTable } from '../ui/data_table';
import { Modal } from '../ui/modal';
import { is_round_robin, points_text, shown_players, subtitle } from './tournament_format';
import './tournament.css';

const FIVE_MINUTES = 5 * 60 * 1000;

// The standings of the tournament a game belongs to, from the games of its collection.
export function TournamentDialog({ game_id, on_close }: { game_id: string; on_close: () => void }) {
  const { t } = useTranslation();
  const answer = useQuery({ queryKey: ['tournament', game_id], queryFn: () => tournament.of_game(game_id), staleTime: FIVE_MINUTES, retry: false });
  const table = answer.data;
  return (
    <Modal title={table?.event ?? t('tournament.title')} on_close={on_close} wide>
      {answer.error ? (
        <Alert color="red" variant="light" role="alert">
          {answer.error instanceof ApiError && answer.error.status === 400 ? t('tournament.noEvent') : t('tournament.error')}
        </Alert>
      ) : table === undefined ? (
        <Loader size="sm" aria-label={t('common.loading')} />
      ) : (
        <Standings table={table} />
      )}
    </Modal>
  );
}

function Standings({ table }: { table: TournamentTable }) {
  const { t, i18n } = useTranslation();
  const [show_all, setShowAll] = useState(false);
  if (table.players.length === 0) return <Text size="sm">{t('tournament.empty')}</Text>;
  const cross = is_round_robin(table);
  const shown = table.players.slice(0, shown_players(table, show_all));
  const line = subtitle(table, {
    rounds: (count) => t('tournament.rounds', { count }),
    players: (count) => t('tournament.players', { count }),
    games: (count) => t('collections.gameCount', { count }),
    avg_elo: (elo) => t('tournament.avgElo', { elo }),
    date: (pgn) => display_date(pgn, i18n.language) ?? pgn,
  });
  return (
    <Stack gap="sm">
      {line && (
        <Text size="sm" c="dimmed">
          {line}
        </Text>
      )}
      {table.truncated && (
        <Alert color="yellow" variant="light">
          {t('tournament.truncated')}
        </Alert>
      )}
      <ScrollArea type="auto">
        <DataTable className="tournament-table" aria-label={t('tournament.standings')}>
          <Table.Thead>
            <Table.Tr>
              <Table.Th data-numeric>#</Table.Th>
              <Table.Th>{t('tournament.player')}</Table.Th>
              <Table.Th data-numeric>{t('tournament.rating')}</Table.Th>
              <Table.Th data-numeric>{t('tournament.points')}</Table.Th>
              <Table.Th data-numeric>+ = −</Table.Th>
              <Table.Th data-numeric>{t('tournament.sb')}</Table.Th>
              <Table.Th data-numeric>{t('tournament.perf')}</Table.Th>
              {cross && table.players.map((_, i) => <Table.Th key={i} data-numeric>{i + 1}</Table.Th>)}
            </Table.Tr>
          </Table.Thead>
          <Table.Tbody>
            {shown.map((p, row) => (
              <Table.Tr key={p.name}>
                <Table.Td data-numeric>{row + 1}</Table.Td>
                <Table.Td fw={row < 3 ? 700 : undefined}>{p.name}</Table.Td>
                <Table.Td data-numeric>{p.elo ?? ''}</Table.Td>
                <Table.Td data-numeric>{`${points_text(p.points)} / ${p.games}`}</Table.Td>
                <Table.Td data-numeric>{`${p.wins} ${p.draws} ${p.losses}`}</Table.Td>
                <Table.Td data-numeric>{p.sb.toFixed(2)}</Table.Td>
                <Table.Td data-numeric>{p.perf ?? ''}</Table.Td>
                {cross &&
                  table.players.map((_, column) => (
                    <Table.Td key={column} data-numeric className="cross-cell">
                      {row !== column && (table.cells[row]?.[column] ?? []).map((result) => <CrossLink key={result.id} result={result} />)}
                    </Table.Td>
                  ))}
              </Table.Tr>
            ))}
          </Table.Tbody>
        </DataTable>
      </ScrollArea>
      {shown.length < table.players.length && (
        <Button variant="subtle" onClick={() => setShowAll(true)} style={{ alignSelf: 'flex-start' }}>
          {t('tournament.showAll', { count: table.players.length })}
        </Button>
      )}
    </Stack>
  );
}

const RESULT_COLOUR: Record<CrossResult['r'], string> = { '1': 'green', '0': 'red', '½': 'var(--mantine-color-text)' };

function CrossLink({ result }: { result: CrossResult }) {
  const { t } = useTranslation();
  const label = t(result.white ? 'tournament.asWhite' : 'tournament.asBlack');
  return (
    <Tooltip label={label}>
      <Anchor component={Link} to={`/games/${result.id}`} c={RESULT_COLOUR[result.r]} fw={600} aria-label={`${result.r} · ${label}`} className="cross-result">
        {result.r}
      </Anchor>
    </Tooltip>
  );
}
