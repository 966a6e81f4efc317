import { Checkbox, Group, TextInput } from '@mantine/core';
import { IconSearch } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { MAX_SEARCH_TEXT, type PlayerSearch } from './player_search';

export function PlayerFilter({ search, on_change }: { search: PlayerSearch; on_change: (search: PlayerSearch) => void }) {
  const { t } = useTranslation();
  return (
    <Group gap="sm" className="ref-player-filter">
      <TextInput
        type="search"
        size="xs"
        w={180}
        leftSection={<IconSearch size={14} />}
        value={search.text}
        maxLength={MAX_SEARCH_TEXT}
        placeholder={t('ref.playerFilter')}
        aria-label={t('ref.playerFilter')}
        onChange={(event) => on_change({ ...search, text: event.currentTarget.value })}
      />
      <Checkbox size="xs" label={t('ref.playingWhite')} checked={search.white} onChange={(event) => on_change({ ...search, white: event.currentTarget.checked })} />
      <Checkbox size="xs" label={t('ref.playingBlack')} checked={search.black} onChange={(event) => on_change({ ...search, black: event.currentTarget.checked })} />
    </Group>
  );
}
