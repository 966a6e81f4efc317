import { Anchor, Card, Group, Button, Table, Text, Title } from '@mantine/core';
import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate } from 'react-router';
import { useContextMenu, type ContextMenuItem } from '../app/frame/context_menu_host';
import { DataTable } from '../ui/data_table';
import { game_row_items } from './game_row_actions';
import { players_calls, type PlayerGame, type PlayerRecord } from './players_calls';

const PAGE = 50;

function Name({ name, own, other_id }: { name: string; own: boolean; other_id: number | null | undefined }) {
  if (own) return <b>{name}</b>;
  if (other_id) return <Anchor component={Link} to={`/players/${other_id}`} size="sm" onClick={(event) => event.stopPropagation()}>{name}</Anchor>;
  return <>{name}</>;
}

// The player's games, fifty at a time.
export function PlayerGames({ record }: { record: PlayerRecord }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const open_menu = useContextMenu();
  const [offset, setOffset] = useState(0);
  const games = useQuery({
    queryKey: ['player-games', String(record.id), offset],
    queryFn: () => players_calls.games(String(record.id), offset),
    placeholderData: keepPreviousData,
  });
  const total = games.data?.total ?? 0;
  const open = (id: string) => void navigate(`/games/${encodeURIComponent(id)}`);
  const own_white = (game: PlayerGame) => game.whitePlayerId === record.id || (game.whitePlayerId == null && game.blackPlayerId !== record.id && game.white === record.name);

  return (
    <Card withBorder>
      <Title order={3} size="h5">{`${t('player.gamesList')} (${total})`}</Title>
      {games.data && games.data.games.length === 0 ? (
        <Text c="dimmed">{t('player.noGames')}</Text>
      ) : (
        <DataTable>
          <Table.Thead>
            <Table.Tr>
              <Table.Th>{t('gameHeader.white')}</Table.Th>
              <Table.Th>{t('gameHeader.whiteElo')}</Table.Th>
              <Table.Th>{t('gameHeader.black')}</Table.Th>
              <Table.Th>{t('gameHeader.blackElo')}</Table.Th>
              <Table.Th>{t('gameHeader.result')}</Table.Th>
              <Table.Th>{t('gameHeader.event')}</Table.Th>
              <Table.Th>{t('gameHeader.date')}</Table.Th>
              <Table.Th>{t('gameHeader.eco')}</Table.Th>
              <Table.Th>{t('player.collection')}</Table.Th>
            </Table.Tr>
          </Table.Thead>
          <Table.Tbody>
            {games.data?.games.map((game) => {
              const white = own_white(game);
              const extra: ContextMenuItem[] = [];
              if (game.whitePlayerId && game.whitePlayerId !== record.id) extra.push({ label: t('player.openWhite', { name: game.white }), on_click: () => void navigate(`/players/${game.whitePlayerId}`) });
              if (game.blackPlayerId && game.blackPlayerId !== record.id) extra.push({ label: t('player.openBlack', { name: game.black }), on_click: () => void navigate(`/players/${game.blackPlayerId}`) });
              if (game.collectionId) extra.push({ label: t('player.openCollection'), on_click: () => void navigate(`/collections/${game.collectionId}`) });
              return (
                <Table.Tr
                  key={game.id}
                  style={{ cursor: 'pointer' }}
                  onClick={() => open(String(game.id))}
                  onContextMenu={(event) => {
                    event.preventDefault();
                    open_menu(event, `${game.white} – ${game.black}`, game_row_items(t, game, open, extra));
                  }}
                >
                  <Table.Td>
                    <Name name={game.white} own={white} other_id={game.whitePlayerId} />
                  </Table.Td>
                  <Table.Td data-numeric>{game.whiteElo ?? ''}</Table.Td>
                  <Table.Td>
                    <Name name={game.black} own={!white} other_id={game.blackPlayerId} />
                  </Table.Td>
                  <Table.Td data-numeric>{game.blackElo ?? ''}</Table.Td>
                  <Table.Td>{game.result}</Table.Td>
                  <Table.Td>{game.event ?? ''}</Table.Td>
                  <Table.Td>{game.gameDate ?? ''}</Table.Td>
                  <Table.Td>{game.eco ?? ''}</Table.Td>
                  <Table.Td onClick={(event) => event.stopPropagation()}>
                    {game.collectionId ? (
                      <Anchor component={Link} to={`/collections/${game.collectionId}`} size="sm">
                        {game.collection ?? ''}
                      </Anchor>
                    ) : (
                      (game.collection ?? '')
                    )}
                  </Table.Td>
                </Table.Tr>
              );
            })}
          </Table.Tbody>
        </DataTable>
      )}
      {total > PAGE && (
        <Group justify="center" gap="sm" mt="xs">
          <Button size="xs" variant="default" disabled={offset === 0} onClick={() => setOffset(offset - PAGE)}>
            {t('players.previous')}
          </Button>
          <Text size="sm">{t('gameTable.pageRange', { from: offset + 1, to: Math.min(total, offset + PAGE), total })}</Text>
          <Button size="xs" variant="default" disabled={offset + PAGE >= total} onClick={() => setOffset(offset + PAGE)}>
            {t('players.next')}
          </Button>
        </Group>
      )}
    </Card>
  );
}
