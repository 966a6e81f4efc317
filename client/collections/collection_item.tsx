import { Anchor, Card, Group, Table, Text } from '@mantine/core';
import { IconStarFilled } from '@tabler/icons-react';
import type { MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { useContextMenu } from '../app/frame/context_menu_host';
import type { Collection } from '../endpoints/collections';
import { KindBadges } from './kind_badge';
import { collection_path, RowMenu, useCollectionActions, type CollectionDialog } from './row_menu';
import { TagChip } from './tag_chip';
import { useCollectionDrag } from './use_collection_drag';

export interface ItemProps {
  collection: Collection;
  dragged: string | null;
  on_drag: (id: string | null) => void;
  on_drop: (source_id: string) => void;
  on_dialog: (dialog: CollectionDialog) => void;
}

function useItem({ collection, dragged, on_drag, on_drop, on_dialog }: ItemProps) {
  const open_menu = useContextMenu();
  const items = useCollectionActions(collection, on_dialog);
  const drag = useCollectionDrag(collection.id, dragged, on_drag, on_drop);
  return {
    items,
    over: drag.over,
    props: { ...drag.props, onContextMenu: (event: MouseEvent) => open_menu(event, collection.name, items) },
  };
}

function Name({ collection }: { collection: Collection }) {
  const { t } = useTranslation();
  return (
    <Group gap={6} wrap="nowrap" miw={0} style={{ flex: 1 }}>
      {collection.isStarred && <IconStarFilled size={16} color="var(--mantine-color-yellow-5)" aria-label={t('collections.starred')} role="img" />}
      <Anchor component={Link} to={collection_path(collection.id)} fw={600} truncate="end">
        {collection.name}
      </Anchor>
    </Group>
  );
}

function Tags({ collection }: { collection: Collection }) {
  if (collection.tags.length === 0) return null;
  return (
    <Group gap={4}>
      {collection.tags.map((tag) => (
        <TagChip key={tag.id} tag={tag} />
      ))}
    </Group>
  );
}

// One collection as a card of the grid.
export function CollectionCard(props: ItemProps) {
  const { t } = useTranslation();
  const { collection } = props;
  const { items, over, props: handlers } = useItem(props);
  return (
    <Card component="li" withBorder radius="md" padding="sm" className="collection-item" data-drop-target={over || undefined} {...handlers}>
      <Group gap="xs" wrap="nowrap" mb={6}>
        <Name collection={collection} />
        <RowMenu name={collection.name} items={items} />
      </Group>
      <Group gap="xs" mb={collection.description || collection.tags.length > 0 ? 6 : 0}>
        <KindBadges collection={collection} />
        <Text size="sm" c="dimmed">
          {t('collections.gameCount', { count: collection.gameCount })}
        </Text>
      </Group>
      {collection.description && (
        <Text size="sm" c="dimmed" lineClamp={2} mb={6}>
          {collection.description}
        </Text>
      )}
      <Tags collection={collection} />
    </Card>
  );
}

// One collection as a row of the compact table.
export function CollectionRow(props: ItemProps) {
  const { t } = useTranslation();
  const { collection } = props;
  const { items, over, props: handlers } = useItem(props);
  return (
    <Table.Tr className="collection-item" data-drop-target={over || undefined} {...handlers}>
      <Table.Td>
        <Name collection={collection} />
      </Table.Td>
      <Table.Td>
        <KindBadges collection={collection} />
      </Table.Td>
      <Table.Td>
        <Tags collection={collection} />
      </Table.Td>
      <Table.Td ta="end">
        <Text size="sm" c="dimmed" style={{ whiteSpace: 'nowrap' }}>
          {t('collections.gameCount', { count: collection.gameCount })}
        </Text>
      </Table.Td>
      <Table.Td w={40}>
        <RowMenu name={collection.name} items={items} />
      </Table.Td>
    </Table.Tr>
  );
}
