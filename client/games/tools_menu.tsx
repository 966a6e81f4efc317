import { Button, Menu } from '@mantine/core';
import { IconArrowsSort, IconArrowsSplit, IconBook, IconChevronDown, IconCopyOff, IconRefresh, IconTool } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useFailureText } from '../collections/use_collections';
import { collections, type Collection } from '../endpoints/collections';
import { ComputeEcoDialog } from './compute_eco_dialog';
import { DuplicatesDialog } from './duplicates_dialog';
import { SortDialog } from './sort_dialog';
import { SplitDialog } from './split_dialog';

type Tool = 'sort' | 'split-event' | 'split-annotations' | 'duplicates' | 'eco';

interface Props {
  collection: Collection;
  // A finished tool's outcome; the page refreshes the list and shows it.
  on_done: (message?: string) => void;
  on_failure: (message: string) => void;
}

// The admins' tools over the whole collection: its order, splits, game data and the position index.
export function ToolsMenu({ collection, on_done, on_failure }: Props) {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  const [open, setOpen] = useState<Tool | null>(null);
  const close = () => setOpen(null);
  const finish = (message?: string) => {
    setOpen(null);
    on_done(message);
  };
  const rebuild = useMutation({
    mutationFn: () => collections.rebuild_index(collection.id),
    onSuccess: (answer) => on_done(answer.duckDisabled ? t('tools.duckRebuildDisabled') : t('tools.duckRebuildDone', { games: answer.games })),
    onError: (error) => on_failure(failure_text(error)),
  });
  const item = (tool: Tool, label: string, Icon: typeof IconTool) => (
    <Menu.Item leftSection={<Icon size={16} />} onClick={() => setOpen(tool)}>
      {t(label)}
    </Menu.Item>
  );

  return (
    <>
      <Menu position="bottom-end" shadow="md" width={260}>
        <Menu.Target>
          <Button variant="default" leftSection={<IconTool size={18} />} rightSection={<IconChevronDown size={14} />} loading={rebuild.isPending}>
            {t('tools.title')}
          </Button>
        </Menu.Target>
        <Menu.Dropdown>
          <Menu.Label>{t('tools.groupOrganization')}</Menu.Label>
          {item('sort', 'tools.sortTitle', IconArrowsSort)}
          {item('split-event', 'tools.splitByEvent', IconArrowsSplit)}
          {item('split-annotations', 'tools.splitAnnotations', IconArrowsSplit)}
          <Menu.Divider />
          <Menu.Label>{t('tools.groupGameData')}</Menu.Label>
          {item('duplicates', 'tools.checkDuplicates', IconCopyOff)}
          {item('eco', 'tools.computeEco', IconBook)}
          <Menu.Divider />
          <Menu.Label>{t('tools.groupMaintenance')}</Menu.Label>
          <Menu.Item leftSection={<IconRefresh size={16} />} onClick={() => rebuild.mutate()}>
            {t('tools.duckRebuild')}
          </Menu.Item>
        </Menu.Dropdown>
      </Menu>
      {open === 'sort' && <SortDialog collection={collection} on_close={close} on_done={() => finish()} />}
      {(open === 'split-event' || open === 'split-annotations') && (
        <SplitDialog kind={open === 'split-event' ? 'event' : 'annotations'} collection={collection} on_close={close} on_done={finish} />
      )}
      {open === 'duplicates' && <DuplicatesDialog collection_id={collection.id} on_close={close} on_done={finish} />}
      {open === 'eco' && <ComputeEcoDialog collection_id={collection.id} on_close={close} on_done={finish} />}
    </>
  );
}
