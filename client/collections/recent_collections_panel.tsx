import { Button, Group, Text } from '@mantine/core';
import { IconHistory } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { collection_path } from './row_menu';
import { useRecentCollections } from './use_recent_collections';

export function RecentCollections() {
  const { t } = useTranslation();
  const recent = useRecentCollections();
  if (recent.length === 0) return null;
  return (
    <Group component="nav" gap="xs" aria-label={t('collections.recent')}>
      <IconHistory size={18} color="var(--mantine-color-dimmed)" />
      <Text size="sm" c="dimmed">
        {t('collections.recent')}
      </Text>
      {recent.map((entry) => (
        <Button key={entry.id} component={Link} to={collection_path(entry.id)} variant="light" size="compact-sm" radius="xl">
          {entry.name}
        </Button>
      ))}
    </Group>
  );
}
