import { Button, Card, CloseButton, Group, Pill, Text, TextInput, Title } from '@mantine/core';
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { players_calls, type PlayerRecord } from './players_calls';

// The other names a record goes by; administrators add and remove them.
export function PlayerAliases({ record, admin }: { record: PlayerRecord; admin: boolean }) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const [alias, setAlias] = useState('');
  const reload = () => client.invalidateQueries({ queryKey: ['player', String(record.id)] });
  const add = useMutation({ mutationFn: () => players_calls.add_alias(record.id, alias.trim()), onSuccess: () => (setAlias(''), reload()) });
  const remove = useMutation({ mutationFn: players_calls.remove_alias, onSuccess: reload });
  const error = add.error ?? remove.error;

  return (
    <Card withBorder>
      <Title order={3} size="h5">{`${t('player.aliases')} (${record.aliases.length})`}</Title>
      <Group gap={6} mt="xs">
        {record.aliases.length === 0 && <Text c="dimmed">—</Text>}
        {record.aliases.map((one) => (
          <Pill key={one.id} size="md">
            <Group gap={4} wrap="nowrap">
              {`${one.alias} · ${one.source}`}
              {admin && <CloseButton size="xs" aria-label={t('player.removeAlias', { alias: one.alias })} onClick={() => remove.mutate(one.id)} />}
            </Group>
          </Pill>
        ))}
      </Group>
      {admin && (
        <Group gap="xs" mt="sm">
          <TextInput
            size="xs"
            value={alias}
            placeholder={t('player.addAliasPlaceholder')}
            aria-label={t('player.addAliasPlaceholder')}
            onChange={(event) => setAlias(event.currentTarget.value)}
            onKeyDown={(event) => event.key === 'Enter' && alias.trim() && add.mutate()}
          />
          <Button size="xs" variant="default" disabled={!alias.trim()} loading={add.isPending} onClick={() => add.mutate()}>
            {t('player.addAlias')}
          </Button>
        </Group>
      )}
      {error && (
        <Text c="red" size="sm" mt="xs">
          {error.message}
        </Text>
      )}
    </Card>
  );
}
