import { Anchor, Badge, Group, Loader, SimpleGrid, Stack, Text } from '@mantine/core';
import { useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { Modal } from '../ui/modal';
import { group_by_eco_family } from './eco_families';
import { fide_profile_url, players_calls, type PlayerRef } from './players_calls';
import { RatingChartView } from './rating_chart_view';
import { score_pct, score_text } from './score';
import { Tile } from './tile';
import { WdlBar } from './wdl_bar';

const FIVE_MINUTES = 5 * 60_000;

export const card_query = (ref: PlayerRef) => ({
  queryKey: ['player-card', ref.id ?? null, ref.fideId ?? null, ref.name],
  queryFn: () => players_calls.card(ref),
  staleTime: FIVE_MINUTES,
});

// What is known about a name that has no page of its own, or a quick look at one that has.
export function PlayerCardDialog({ player, on_close }: { player: PlayerRef; on_close: () => void }) {
  const { t } = useTranslation();
  const card = useQuery(card_query(player));
  const data = card.data;
  const record = data?.player ?? null;
  const name = data?.name || player.name;
  const score = data ? score_pct(data.stats) : null;
  const this_year = new Date().getFullYear();

  return (
    <Modal title={name} on_close={on_close} wide>
      {card.isPending ? (
        <Loader size="sm" />
      ) : card.isError || !data ? (
        <Text c="red">{t('playerCard.error')}</Text>
      ) : (
        <Stack gap="sm">
          <Group gap="xs">
            {record?.title && <Badge>{record.title}</Badge>}
            {record?.womenTitle && <Badge color="pink">{record.womenTitle}</Badge>}
            {record?.federation && <Text size="sm">{record.federation}</Text>}
            {record?.birthYear && <Text size="sm">{`${record.birthYear} (${t('player.age', { count: this_year - record.birthYear })})`}</Text>}
            {record?.fideId && (
              <Anchor size="sm" href={fide_profile_url(record.fideId)} target="_blank" rel="noreferrer">
                {`FIDE ${record.fideId}`}
              </Anchor>
            )}
            {data.firstYear !== null && <Text size="sm" c="dimmed">{data.firstYear === data.lastYear ? data.firstYear : `${data.firstYear}–${data.lastYear}`}</Text>}
            {record && (
              <Anchor component={Link} to={`/players/${record.id}`} size="sm" onClick={on_close}>
                {`${t('playerCard.fullProfile')} →`}
              </Anchor>
            )}
          </Group>
          {data.stats.total === 0 ? (
            <Text c="dimmed">{t('playerCard.noGames')}</Text>
          ) : (
            <>
              <SimpleGrid cols={{ base: 2, sm: 4 }}>
                <Tile label={t('playerCard.peak')} value={data.peak ? String(data.peak.elo) : '—'} sub={data.peak?.date ?? undefined} />
                <Tile
                  label={t('playerCard.fideRating')}
                  value={record?.standardElo ? String(record.standardElo) : '—'}
                  sub={[record?.rapidElo, record?.blitzElo].some(Boolean) ? `${record?.rapidElo ?? '—'} / ${record?.blitzElo ?? '—'}` : undefined}
                />
                <Tile label={t('playerCard.games')} value={String(data.stats.total)} sub={`${data.stats.asWhite} ${t('playerCard.withWhite')} · ${data.stats.asBlack} ${t('playerCard.withBlack')}`} />
                <Tile label={t('playerCard.score')} value={score === null ? '—' : `${score.toFixed(1)}%`} />
              </SimpleGrid>
              <WdlBar results={data.stats} label={`${data.stats.wins} / ${data.stats.draws} / ${data.stats.losses}`} />
              {data.eloHistory.length >= 2 ? (
                <RatingChartView label={t('playerCard.eloTitle')} series={[{ label: name, color: 'var(--mantine-primary-color-filled)', points: data.eloHistory }]} />
              ) : (
                <Text size="sm" c="dimmed">
                  {t('playerCard.noElo')}
                </Text>
              )}
              <SimpleGrid cols={2}>
                {(['white', 'black'] as const).map((color) => (
                  <Stack key={color} gap={2}>
                    <Text size="sm" fw={600}>
                      {t(color === 'white' ? 'playerReport.asWhite' : 'playerReport.asBlack')}
                    </Text>
                    {group_by_eco_family(data.openings[color])
                      .slice(0, 6)
                      .map((family) => (
                        <Text key={family.key} size="xs">{`${family.name} · ${family.games} · ${score_text(family)}`}</Text>
                      ))}
                  </Stack>
                ))}
              </SimpleGrid>
            </>
          )}
        </Stack>
      )}
    </Modal>
  );
}
