import { Button, Card, Group, Text, Title } from '@mantine/core';
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { card_query } from './player_card_dialog';
import { players_calls, type PlayerRecord } from './players_calls';
import { RATING_KINDS, shown_kind, type RatingKind } from './rating_chart';
import { RatingChartView } from './rating_chart_view';

export const SIX_HOURS = 6 * 3600_000;

export const fide_history_query = (fideId: number) => ({
  queryKey: ['fide-history', fideId],
  queryFn: () => players_calls.fide_history(fideId),
  staleTime: SIX_HOURS,
  retry: false,
});

// FIDE's monthly ratings of the chosen kind; without them, the ratings found in the games.
export function PlayerRating({ record }: { record: PlayerRecord }) {
  const { t } = useTranslation();
  const [chosen, setChosen] = useState<RatingKind>('classical');
  const fide = useQuery({ ...fide_history_query(record.fideId ?? 0), enabled: record.fideId !== null });
  const kind = fide.data ? shown_kind(fide.data, chosen) : null;
  const card = useQuery({ ...card_query({ id: record.id, fideId: record.fideId, name: record.name }), enabled: kind === null && !fide.isPending });
  const color = 'var(--mantine-primary-color-filled)';

  if (fide.data && kind)
    return (
      <Card withBorder>
        <Group justify="space-between">
          <Title order={3} size="h5">
            {t('player.eloTitleKind', { kind: t(`player.kind_${kind}`).toLowerCase() })}
          </Title>
          <Group gap={4}>
            {RATING_KINDS.map((one) => (
              <Button key={one} size="compact-xs" variant={one === kind ? 'filled' : 'default'} disabled={fide.data[one].length < 2} onClick={() => setChosen(one)}>
                {t(`player.kind_${one}`)}
              </Button>
            ))}
          </Group>
        </Group>
        <Text size="xs" c="dimmed">
          {t('player.eloSourceFide')}
        </Text>
        <RatingChartView label={t('player.eloTitleKind', { kind })} series={[{ label: record.name, color, points: fide.data[kind] }]} />
      </Card>
    );
  const history = card.data?.eloHistory ?? [];
  return (
    <Card withBorder>
      <Title order={3} size="h5">
        {t('playerCard.eloTitle')}
      </Title>
      {history.length >= 2 ? (
        <RatingChartView label={t('playerCard.eloTitle')} series={[{ label: record.name, color, points: history }]} />
      ) : (
        <Text size="sm" c="dimmed">
          {t('playerCard.noElo')}
        </Text>
      )}
    </Card>
  );
}
