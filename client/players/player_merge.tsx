import { Button, Card, Group, Stack, Text, TextInput, Title } from '@mantine/core';
import { useDebouncedValue } from '@mantine/hooks';
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { notify } from '../app/frame/notices';
import { players_calls, type PlayerRecord, type SearchPlayer } from './players_calls';

// Administrators fold a duplicate record into this one.
export function PlayerMerge({ record }: { record: PlayerRecord }) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const [text, setText] = useState('');
  const [q] = useDebouncedValue(text.trim(), 250);
  const found = useQuery({ queryKey: ['players-search', q, 10], queryFn: () => players_calls.search(q, 10), enabled: q.length >= 2 });
  const merge = useMutation({
    mutationFn: (source: SearchPlayer) => players_calls.merge_records(record.id, source.id),
    onSuccess: (answer) => {
      notify('player-merge', { message: t('player.mergeOk', { count: answer.gamesRepointed }), tone: 'success' });
      setText('');
      for (const key of ['player', 'player-report', 'player-games', 'players-index']) void client.invalidateQueries({ queryKey: [key] });
    },
  });
  const others = (found.data?.players ?? []).filter((one) => one.id !== record.id);

  return (
    <Card withBorder>
      <Title order={3} size="h5">
        {t('player.merge')}
      </Title>
      <Text size="xs" c="dimmed">
        {t('player.mergeHint')}
      </Text>
      <TextInput mt="xs" size="xs" value={text} placeholder={t('player.mergeSearchPlaceholder')} aria-label={t('player.mergeSearchPlaceholder')} onChange={(event) => setText(event.currentTarget.value)} />
      <Stack gap={4} mt="xs">
        {q.length >= 2 &&
          others.map((one) => (
            <Group key={one.id} justify="space-between" wrap="nowrap">
              <Text size="sm">{[one.title, one.name, one.federation, one.fideId ? `FIDE ${one.fideId}` : null].filter(Boolean).join(' · ')}</Text>
              <Button
                size="compact-xs"
                variant="light"
                color="red"
                loading={merge.isPending && merge.variables?.id === one.id}
                onClick={() => window.confirm(t('player.mergeConfirm', { from: one.name, to: record.name })) && merge.mutate(one)}
              >
                {t('player.mergeHere')}
              </Button>
            </Group>
          ))}
      </Stack>
      {merge.error && (
        <Text c="red" size="sm">
          {merge.error.message}
        </Text>
      )}
    </Card>
  );
}
