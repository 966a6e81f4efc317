import { Anchor, Button, Card, Group, SimpleGrid, Stack, Table, Text, Title, Tooltip } from '@mantine/core';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate } from 'react-router';
import { group_by_eco_family } from './eco_families';
import { write_last } from './prep_filters';
import type { PlayerReport, Streak } from './players_calls';
import { opening_mark, score_pct, score_text } from './score';
import { StyleCard } from './summary_cards';
import { Tile } from './tile';
import { WdlBar } from './wdl_bar';

const BAND_KEYS = ['lt-200', '-200', 'even', '+200', 'gt200'];

const streak_dates = (streak: Streak) => (streak.len === 0 ? '—' : streak.from === streak.to ? (streak.from ?? '') : `${streak.from ?? '?'}–${streak.to ?? '?'}`);
const result_text = (result: string) => (result === '1/2-1/2' ? '½-½' : result);

// The report's sections over the player's games, all from the player's side.
export function PlayerReportView({ report, name }: { report: PlayerReport; name: string }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [rival, setRival] = useState<string | null>(null);
  const current = report.streaks.current;
  const now =
    current.wins > 0
      ? t('playerReport.curWins', { count: current.wins })
      : current.unbeaten > 0
        ? t('playerReport.curUnbeaten', { count: current.unbeaten })
        : current.winless > 0
          ? t('playerReport.curWinless', { count: current.winless })
          : '—';
  const largest_year = Math.max(1, ...report.years.map((year) => year.games));

  function to_prep(color: 'white' | 'black') {
    const names = report.names.length > 0 ? report.names : [name];
    write_last(window.localStorage, { players: names, color, gameTypes: [], sinceYears: null, view: 'board' }, Date.now());
    void navigate('/preparation');
  }

  return (
    <Stack gap="md">
      {report.withTolvek && <Text size="sm">{t('playerReport.scopeTolvek', { count: report.total })}</Text>}
      <Card withBorder>
        <Title order={3} size="h5">
          {t('playerReport.rivals')}
        </Title>
        <Table fz="sm" verticalSpacing={2}>
          <Table.Tbody>
            {report.rivals.map((one) => {
              const pct = score_pct(one);
              return [
                <Table.Tr key={one.name} style={{ cursor: 'pointer' }} onClick={() => setRival(rival === one.name ? null : one.name)}>
                  <Table.Td>{one.name}</Table.Td>
                  <Table.Td data-numeric>{one.games}</Table.Td>
                  <Table.Td>{`+${one.wins} =${one.draws} −${one.losses}`}</Table.Td>
                  <Table.Td data-numeric fw={pct !== null && (pct >= 60 || pct <= 40) ? 700 : undefined}>
                    {score_text(one)}
                  </Table.Td>
                  <Table.Td data-numeric>{one.avgElo ?? '—'}</Table.Td>
                </Table.Tr>,
                rival === one.name &&
                  one.list.map((game) => (
                    <Table.Tr key={`${one.name}-${game.id}`}>
                      <Table.Td colSpan={5}>
                        <Text size="xs">
                          {`${game.date ?? '?'} ${game.white ? '○' : '●'} ${result_text(game.result)} `}
                          <Anchor component={Link} to={`/games/${game.id}`} size="xs">
                            {game.event || '?'}
                          </Anchor>
                        </Text>
                      </Table.Td>
                    </Table.Tr>
                  )),
              ];
            })}
          </Table.Tbody>
        </Table>
      </Card>
      <Card withBorder>
        <Title order={3} size="h5">
          {t('playerReport.bands')}
        </Title>
        {report.bandGames === 0 ? (
          <Text size="sm" c="dimmed">
            {t('playerReport.noBands')}
          </Text>
        ) : (
          <Stack gap={4}>
            <Text size="xs" c="dimmed">
              {t('playerReport.bandsSub', { count: report.bandGames })}
            </Text>
            {BAND_KEYS.map((key) => report.bands.find((band) => band.key === key))
              .filter((band) => band !== undefined)
              .map((band) => (
                <Group key={band.key} gap="xs" wrap="nowrap">
                  <Text size="sm" w={220}>
                    {t(`playerReport.band_${band.key}`)}
                  </Text>
                  <Text size="sm" w={40} ta="end">
                    {band.games}
                  </Text>
                  <Text size="sm" w={48} ta="end">
                    {score_text(band)}
                  </Text>
                  <div style={{ flex: 1 }}>
                    <WdlBar results={band} label={`${band.wins} / ${band.draws} / ${band.losses}`} />
                  </div>
                </Group>
              ))}
          </Stack>
        )}
      </Card>
      <Card withBorder>
        <Title order={3} size="h5">
          {t('playerReport.streaks')}
        </Title>
        <Text size="xs" c="dimmed">
          {t('playerReport.streaksSub', { count: report.streaks.games })}
        </Text>
        <SimpleGrid cols={3} mt="xs">
          <Tile label={t('playerReport.unbeaten')} value={String(report.streaks.unbeaten.len)} sub={streak_dates(report.streaks.unbeaten)} />
          <Tile label={t('playerReport.winsInRow')} value={String(report.streaks.wins.len)} sub={streak_dates(report.streaks.wins)} />
          <Tile label={t('playerReport.winless')} value={String(report.streaks.winless.len)} sub={streak_dates(report.streaks.winless)} />
        </SimpleGrid>
        <Text size="sm" mt="xs">
          {`${t('playerReport.current')}: ${now}${current.last ? ` · ${t('playerReport.lastGame', { date: current.last })}` : ''}`}
        </Text>
      </Card>
      <Card withBorder>
        <Title order={3} size="h5">
          {t('playerReport.colorsYears')}
        </Title>
        <SimpleGrid cols={2} mt="xs">
          {(['white', 'black'] as const).map((color) => {
            const side = report.colors[color];
            return (
              <Stack key={color} gap={4}>
                <Tile label={t(color === 'white' ? 'playerReport.asWhite' : 'playerReport.asBlack')} value={score_text(side)} sub={t('players.gamesCount', { count: side.games })} />
                <WdlBar results={side} label={`${side.wins} / ${side.draws} / ${side.losses}`} />
                <Text size="xs" c="dimmed">{`${t('playerReport.oppElo')}: ${side.avgOpp ?? '—'}`}</Text>
              </Stack>
            );
          })}
        </SimpleGrid>
        <Group gap={2} align="flex-end" h={80} mt="sm" wrap="nowrap">
          {report.years.map((year) => (
            <Tooltip key={year.year} label={`${year.year}: ${t('players.gamesCount', { count: year.games })} · ${score_text(year)} (+${year.wins} =${year.draws} −${year.losses})`}>
              <div style={{ flex: 1, blockSize: `${Math.max(2, (year.games / largest_year) * 100)}%`, background: 'var(--mantine-primary-color-filled)' }} />
            </Tooltip>
          ))}
        </Group>
        {report.years.length > 0 && (
          <Group justify="space-between">
            <Text size="xs">{report.years[0]!.year}</Text>
            <Text size="xs">{report.years[report.years.length - 1]!.year}</Text>
          </Group>
        )}
      </Card>
      {report.style && report.style.games > 0 && <StyleCard style={report.style} title={t('style.title')} />}
      <Card withBorder>
        <Title order={3} size="h5">
          {t('playerReport.openings')}
        </Title>
        <SimpleGrid cols={{ base: 1, md: 2 }} mt="xs">
          {(['white', 'black'] as const).map((color) => (
            <Stack key={color} gap={4}>
              <Group justify="space-between">
                <Text fw={600}>{t(color === 'white' ? 'playerReport.asWhite' : 'playerReport.asBlack')}</Text>
                <Button size="compact-xs" variant="light" onClick={() => to_prep(color)}>
                  {t('playerReport.toPrep')}
                </Button>
              </Group>
              {group_by_eco_family(report.openings[color])
                .slice(0, 15)
                .map((row) => (
                  <Group key={row.key} gap="xs" wrap="nowrap">
                    <Text size="sm" w={200} truncate>
                      {row.name}
                    </Text>
                    <Text size="sm" w={40} c="dimmed">
                      {row.topEco}
                    </Text>
                    <Text size="sm" w={40} ta="end">
                      {row.games}
                    </Text>
                    <Text size="sm" w={48} ta="end" c={{ low: 'red', high: 'green', none: undefined }[opening_mark(row, report.colors[color]) ?? 'none']} data-mark={opening_mark(row, report.colors[color]) ?? undefined}>
                      {score_text(row)}
                    </Text>
                    <Text size="sm" c="dimmed">
                      {row.oppEloN > 0 ? Math.round(row.oppEloSum / row.oppEloN) : '—'}
                    </Text>
                  </Group>
                ))}
            </Stack>
          ))}
        </SimpleGrid>
      </Card>
    </Stack>
  );
}

