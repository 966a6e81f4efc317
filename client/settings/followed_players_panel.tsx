import { Autocomplete, CloseButton, Group, Stack, Text } from '@mantine/core';
import { useDebouncedValue } from '@mantine/hooks';
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { followed_offers, toggle_followed } from '../players/follow';
import { players_calls } from '../players/players_calls';
import { usePreferences } from '../preferences/preferences_context';

// The players whose results the user follows; only players with a FIDE id can be followed.
export function FollowedPlayersPanel() {
  const { t } = useTranslation();
  const [preferences, change] = usePreferences();
  const followed = preferences.followedPlayers;
  const [text, setText] = useState('');
  const [q] = useDebouncedValue(text.trim(), 250);
  const details = useQuery({ queryKey: ['players-followed', followed.map((one) => one.fideId)], queryFn: players_calls.followed, enabled: followed.length > 0 });
  const found = useQuery({ queryKey: ['players-search', q, 15], queryFn: () => players_calls.search(q, 15), enabled: q.length >= 2 });
  const offers = followed_offers(q, found.data?.players ?? [], followed);
  const known = new Map((details.data?.followed ?? []).map((one) => [one.fideId, one]));

  return (
    <Stack gap="sm">
      <Autocomplete
        value={text}
        onChange={setText}
        placeholder={t('followed.search')}
        aria-label={t('followed.search')}
        data={offers.map((offer) => ({ value: String(offer.fideId), label: offer.label }))}
        filter={({ options }) => options}
        onOptionSubmit={(value) => {
          const offer = offers.find((one) => String(one.fideId) === value);
          if (offer) change({ followedPlayers: toggle_followed(followed, { fideId: offer.fideId, name: offer.name }) });
          setText('');
        }}
      />
      {followed.length === 0 ? (
        <Text c="dimmed">{t('followed.empty')}</Text>
      ) : (
        <Stack gap={4} component="ul" p={0} m={0} style={{ listStyle: 'none' }}>
          {followed.map((one) => {
            const extra = known.get(one.fideId);
            return (
              <Group component="li" key={one.fideId} justify="space-between" wrap="nowrap">
                <Text size="sm">
                  {[extra?.title, one.name, extra?.federation, extra?.standardElo, t('followed.fideId', { id: one.fideId })].filter(Boolean).join(' · ')}
                </Text>
                <CloseButton size="sm" aria-label={t('followed.remove', { name: one.name })} onClick={() => change({ followedPlayers: toggle_followed(followed, one) })} />
              </Group>
            );
          })}
        </Stack>
      )}
    </Stack>
  );
}
