import { Badge, Group } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import type { Collection } from '../endpoints/collections';
import { collection_kind, has_zone, KIND_LABELS } from './collection_kind';

export function KindBadges({ collection }: { collection: Collection }) {
  const { t } = useTranslation();
  const kind = collection_kind(collection);
  return (
    <Group gap={4} wrap="wrap">
      <Badge variant="light" tt="none">
        {t(KIND_LABELS[kind])}
      </Badge>
      {collection.role === 'reader' && (
        <Badge variant="outline" color="red" tt="none">
          {t('access.readOnlyBadge')}
        </Badge>
      )}
      {has_zone(collection) && !collection.isActive && (
        <Badge variant="light" color="gray" tt="none">
          {t('collections.library')}
        </Badge>
      )}
    </Group>
  );
}
