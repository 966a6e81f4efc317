import { Button, Group, Paper, Text } from '@mantine/core';
import { IconArrowMerge, IconBinaryTree, IconCopy, IconFolderShare, IconTrash, IconTrophy, IconX } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';

export type BulkAction = 'move' | 'copy' | 'tree' | 'tournament' | 'merge' | 'delete';

const ACTIONS = [
  { action: 'move', label: 'bulk.move', Icon: IconFolderShare },
  { action: 'copy', label: 'bulk.copy', Icon: IconCopy },
  { action: 'tree', label: 'gamesTree.selectionTree', Icon: IconBinaryTree },
  { action: 'tournament', label: 'bulk.editTournamentTitle', Icon: IconTrophy },
  { action: 'merge', label: 'bulk.merge', Icon: IconArrowMerge },
  { action: 'delete', label: 'bulk.delete', Icon: IconTrash },
] as const;

// What can be done with the selected games; merging takes exactly two.
export function BulkBar({ label, count, on_action, on_clear }: { label: string; count: number; on_action: (action: BulkAction) => void; on_clear: () => void }) {
  const { t } = useTranslation();
  return (
    <Paper className="bulk-bar" px="sm" py={6} radius="md" bg="var(--mantine-primary-color-light)" role="toolbar" aria-label={label}>
      <Group gap="xs">
        <Text fw={600} size="sm" me="xs">
          {label}
        </Text>
        {ACTIONS.filter(({ action }) => action !== 'merge' || count === 2).map(({ action, label: text, Icon }) => (
          <Button
            key={action}
            size="xs"
            variant={action === 'delete' ? 'light' : 'default'}
            color={action === 'delete' ? 'red' : undefined}
            leftSection={<Icon size={16} />}
            onClick={() => on_action(action)}
          >
            {t(text)}
          </Button>
        ))}
        <Button size="xs" variant="subtle" leftSection={<IconX size={16} />} onClick={on_clear}>
          {t('bulk.clearSelection')}
        </Button>
      </Group>
    </Paper>
  );
}
