import { Anchor, Group, Loader, Stack, Text, UnstyledButton } from '@mantine/core';
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { usePlayerSeries } from './player_series';
import { players_calls, type PlayerRef } from './players_calls';
import { game_month } from './rating_chart';
import { RatingChartView } from './rating_chart_view';
import { head_to_head_points, points_text } from './score';
import { short_name } from './short_name';

export interface GamePlayers {
  white: PlayerRef;
  black: PlayerRef;
  date: string | null;
}

const WHITE_COLOUR = 'var(--mantine-primary-color-filled)';
const BLACK_COLOUR = 'var(--mantine-color-grape-6)';

function Legend({ players }: { players: GamePlayers }) {
  return (
    <Group gap="md">
      <Text size="xs" c={WHITE_COLOUR}>{`■ ${short_name(players.white.name)}`}</Text>
      <Text size="xs" c={BLACK_COLOUR}>{`■ ${short_name(players.black.name)}`}</Text>
    </Group>
  );
}

// Both players' ratings over time, with the month of the game marked.
export function EloChartPanel({ players }: { players: GamePlayers }) {
  const { t } = useTranslation();
  const white = usePlayerSeries(players.white);
  const black = usePlayerSeries(players.black);
  const empty = white.points.length === 0 && black.points.length === 0;
  return (
    <figure className="player-panel">
      <figcaption>
        <Legend players={players} />
      </figcaption>
      {empty ? (
        white.loading || black.loading ? (
          <Loader size="xs" />
        ) : (
          <Text size="sm" c="dimmed">
            {t('game.eloChartEmpty')}
          </Text>
        )
      ) : (
        <RatingChartView
          label={t('game.eloChartTitle')}
          height={132}
          marker={game_month(players.date)}
          series={[
            { label: short_name(players.white.name), color: WHITE_COLOUR, points: white.points },
            { label: short_name(players.black.name), color: BLACK_COLOUR, points: black.points },
          ]}
        />
      )}
    </figure>
  );
}

const results_line = (r: { wins: number; draws: number; losses: number }) => `+${r.wins} =${r.draws} −${r.losses}`;

// The two players' games against each other, White of this game as the first player.
export function HeadToHeadPanel({ players }: { players: GamePlayers }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [listed, setListed] = useState(false);
  const h2h = useQuery({
    queryKey: ['head-to-head', players.white, players.black],
    queryFn: () => players_calls.head_to_head(players.white, players.black),
    staleTime: 5 * 60_000,
    enabled: players.black.name !== '',
  });
  if (h2h.isPending && players.black.name !== '') return <Loader size="xs" />;
  if (h2h.isError) return <Text size="sm" c="red">{t('game.h2hError')}</Text>;
  const data = h2h.data;
  if (!data || data.total === 0) return <Text size="sm" c="dimmed">{t('game.h2hEmpty')}</Text>;
  const [a, b] = head_to_head_points(data.all);
  const parts = [
    { n: data.all.wins, label: t('game.h2hWin', { count: data.all.wins }), color: WHITE_COLOUR },
    { n: data.all.draws, label: t('game.h2hDraw', { count: data.all.draws }), color: 'var(--mantine-color-gray-5)' },
    { n: data.all.losses, label: t('game.h2hWin', { count: data.all.losses }), color: BLACK_COLOUR },
  ].filter((part) => part.n > 0);
  const total = data.all.wins + data.all.draws + data.all.losses;

  return (
    <Stack gap={4} className="player-panel" data-testid="head-to-head">
      <Legend players={players} />
      {listed ? (
        <Stack gap={2} style={{ overflowY: 'auto', maxBlockSize: 100 }}>
          {data.games.map((game) => (
            <UnstyledButton key={game.id} onClick={() => void navigate(`/games/${encodeURIComponent(String(game.id))}`)}>
              <Text size="xs">{`${(game.gameDate ?? '').replace(/\.\?\?/g, '')} ${game.aWhite ? '♔' : '♚'} ${game.result} ${game.event ?? ''}${game.round ? ` (${game.round})` : ''}`}</Text>
            </UnstyledButton>
          ))}
        </Stack>
      ) : (
        <>
          <Text fw={700} ta="center">{`${short_name(players.white.name)} ${points_text(a)} – ${points_text(b)} ${short_name(players.black.name)}`}</Text>
          <div className="h2h-bar">
            {parts.map((part) => (
              <span key={part.color} style={{ flexGrow: part.n / total, background: part.color }}>
                {part.label}
              </span>
            ))}
          </div>
          <Text size="xs">{`${t('game.h2hAsWhite')}: ${results_line(data.aWhite)}`}</Text>
          <Text size="xs">{`${t('game.h2hAsBlack')}: ${results_line(data.aBlack)}`}</Text>
        </>
      )}
      <Anchor component="button" size="xs" onClick={() => setListed(!listed)}>
        {listed ? t('game.h2hHideGames') : t('game.h2hShowGames', { count: data.total })}
      </Anchor>
    </Stack>
  );
}
