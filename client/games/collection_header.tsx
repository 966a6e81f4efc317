import { Button, Group, Menu, Stack, Text, Title } from '@mantine/core';
import { IconBinaryTree, IconChevronDown, IconPencil, IconSettings, IconShare, IconTags, IconTrash } from '@tabler/icons-react';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { KindBadges } from '../collections/kind_badge';
import { TagChip } from '../collections/tag_chip';
import type { Collection } from '../endpoints/collections';

export type CollectionDialog = 'edit' | 'delete' | 'share' | 'tags';

interface Props {
  collection: Collection;
  // The archive offers no actions.
  actions: boolean;
  // The import and export menu, and the maintenance tools, drawn by their own owners.
  pgn_tools: ReactNode;
  admin_tools: ReactNode;
  on_tree: () => void;
  on_dialog: (dialog: CollectionDialog) => void;
}

// The collection's name, kind and tags, and what can be done with the whole collection.
export function CollectionHeader({ collection, actions, pgn_tools, admin_tools, on_tree, on_dialog }: Props) {
  const { t } = useTranslation();
  const admin = collection.role === 'admin';
  return (
    <Group justify="space-between" align="flex-start" gap="md">
      <Stack gap={6} miw={0}>
        <Title order={1} size="h2">
          {collection.name}
        </Title>
        <Group gap={6}>
          <KindBadges collection={collection} />
          {collection.tags.map((tag) => (
            <TagChip key={tag.id} tag={tag} />
          ))}
        </Group>
        {collection.description && (
          <Text size="sm" c="dimmed">
            {collection.description}
          </Text>
        )}
      </Stack>
      {actions && (
        <Group gap="xs">
          {pgn_tools}
          <Button variant="default" leftSection={<IconBinaryTree size={18} />} onClick={on_tree}>
            {t('gamesTree.collectionTree')}
          </Button>
          <Button variant="default" leftSection={<IconTags size={18} />} onClick={() => on_dialog('tags')}>
            {t('collectionTags.title')}
          </Button>
          {admin && (
            <Menu position="bottom-end">
              <Menu.Target>
                <Button variant="default" leftSection={<IconSettings size={18} />} rightSection={<IconChevronDown size={14} />}>
                  {t('collection.manage')}
                </Button>
              </Menu.Target>
              <Menu.Dropdown>
                <Menu.Item leftSection={<IconPencil size={16} />} onClick={() => on_dialog('edit')}>
                  {t('collections.edit')}
                </Menu.Item>
                <Menu.Item leftSection={<IconShare size={16} />} onClick={() => on_dialog('share')}>
                  {t('access.share')}
                </Menu.Item>
                <Menu.Divider />
                <Menu.Item leftSection={<IconTrash size={16} />} color="red" onClick={() => on_dialog('delete')}>
                  {t('collection.deleteTitle')}
                </Menu.Item>
              </Menu.Dropdown>
            </Menu>
          )}
          {admin && admin_tools}
        </Group>
      )}
    </Group>
  );
}
