import { Card, CloseButton, Group, Stack, Text, Title, UnstyledButton } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import type { PrepEntry } from './prep_filters';

// The screen before a name is chosen: a hint and the preparations to pick up again.
export function RecentPreparations({ history, on_restore, on_forget }: { history: PrepEntry[]; on_restore: (entry: PrepEntry) => void; on_forget: (entry: PrepEntry) => void }) {
  const { t } = useTranslation();
  return (
    <Stack gap="md">
      <div>
        <Title order={2} size="h3">
          {t('preparation.emptyTitle')}
        </Title>
        <Text c="dimmed">{t('preparation.emptyHint')}</Text>
      </div>
      <Card withBorder>
        <Title order={3} size="h5" mb="xs">
          {t('preparation.recentTitle')}
        </Title>
        {history.length === 0 ? (
          <Text size="sm" c="dimmed">
            {t('preparation.recentEmpty')}
          </Text>
        ) : (
          <Stack gap={4} component="ul" className="prep-recent">
            {history.map((entry) => (
              <Group component="li" key={`${entry.player}|${entry.savedAt}`} gap="xs" wrap="nowrap" justify="space-between">
                <UnstyledButton onClick={() => on_restore(entry)}>
                  <Text span fw={600}>
                    {entry.player}
                  </Text>
                  {entry.players.length > 1 && <Text span c="dimmed">{` +${entry.players.length - 1}`}</Text>}
                  <Text span size="sm" c="dimmed">
                    {' · '}
                    {[
                      t(`preparation.color${entry.color[0]!.toUpperCase()}${entry.color.slice(1)}`),
                      ...entry.gameTypes.map((type) => t(`collection.${type}`)),
                      entry.sinceYears === null ? t('preparation.sinceYearsAll') : t('preparation.sinceYearsN', { count: entry.sinceYears }),
                      t(`preparation.view_${entry.view}`),
                    ].join(' · ')}
                  </Text>
                </UnstyledButton>
                <CloseButton size="sm" aria-label={t('preparation.forget', { name: entry.player })} onClick={() => on_forget(entry)} />
              </Group>
            ))}
          </Stack>
        )}
      </Card>
    </Stack>
  );
}
