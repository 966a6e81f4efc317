import { Menu } from '@mantine/core';
import {
  IconArchive,
  IconArchiveOff,
  IconDots,
  IconExternalLink,
  IconFolderOpen,
  IconLink,
  IconListCheck,
  IconPencil,
  IconSchool,
  IconSchoolOff,
  IconShare,
  IconStar,
  IconStarOff,
  IconTags,
  IconTrash,
} from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import type { ContextMenuItem } from '../app/frame/context_menu_host';
import { notify } from '../app/frame/notices';
import { collections, type Collection } from '../endpoints/collections';
import { environment } from '../platform/environment';
import { IconButton } from '../ui/icon_button';
import { has_zone, is_trainable } from './collection_kind';
import { TOLVEK_ID } from './tolvek';
import { useFailureText, useRefreshCollections } from './use_collections';

export type CollectionDialog = 'tags' | 'share' | 'edit' | 'delete' | 'my-uses';

export const collection_path = (id: string) => `/collections/${encodeURIComponent(id)}`;

const ICON = 16;

// What may be done with a collection, for its menu button and its right-click menu alike.
export function useCollectionActions(collection: Collection, on_dialog: (dialog: CollectionDialog) => void): ContextMenuItem[] {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const refresh = useRefreshCollections();
  const failure_text = useFailureText();
  const change = useMutation({
    mutationFn: (run: () => Promise<unknown>) => run(),
    onError: (error) => notify('collection-change', { message: failure_text(error), tone: 'error' }),
    onSettled: () => refresh(),
  });

  const path = collection_path(collection.id);
  const id = collection.id;
  const items: ContextMenuItem[] = [{ label: t('collections.menuOpen'), icon: <IconFolderOpen size={ICON} />, on_click: () => void navigate(path) }];
  if (!environment.in_desktop_shell)
    items.push({ label: t('collections.menuOpenTab'), icon: <IconExternalLink size={ICON} />, on_click: () => window.open(path, '_blank', 'noopener') });
  if (id === TOLVEK_ID) return items;
  items.push({
    label: t('collections.menuCopyLink'),
    icon: <IconLink size={ICON} />,
    on_click: () => void navigator.clipboard?.writeText(new URL(path, window.location.href).href),
  });
  items.push({
    label: t(collection.isStarred ? 'collections.unstar' : 'collections.star'),
    icon: collection.isStarred ? <IconStarOff size={ICON} /> : <IconStar size={ICON} />,
    divider: true,
    on_click: () => change.mutate(() => collections.update(id, { isStarred: !collection.isStarred })),
  });
  if (is_trainable(collection))
    items.push({
      label: t(collection.isTrainingEnabled ? 'collections.trainingOff' : 'collections.trainingOn'),
      icon: collection.isTrainingEnabled ? <IconSchoolOff size={ICON} /> : <IconSchool size={ICON} />,
      on_click: () => change.mutate(() => collections.update(id, { isTrainingEnabled: !collection.isTrainingEnabled })),
    });
  if (has_zone(collection))
    items.push({
      label: t(collection.isActive ? 'collections.toLibrary' : 'collections.toActive'),
      icon: collection.isActive ? <IconArchive size={ICON} /> : <IconArchiveOff size={ICON} />,
      on_click: () => change.mutate(() => collections.set_active(id, !collection.isActive)),
    });
  items.push({ label: t('collectionTags.title'), icon: <IconTags size={ICON} />, on_click: () => on_dialog('tags') });
  items.push({ label: t('uses.myTitle'), icon: <IconListCheck size={ICON} />, on_click: () => on_dialog('my-uses') });
  if (collection.role === 'admin') {
    items.push({ label: t('collections.edit'), icon: <IconPencil size={ICON} />, divider: true, on_click: () => on_dialog('edit') });
    items.push({ label: t('access.share'), icon: <IconShare size={ICON} />, on_click: () => on_dialog('share') });
    items.push({ label: t('collection.deleteTitle'), icon: <IconTrash size={ICON} />, danger: true, on_click: () => on_dialog('delete') });
  }
  return items;
}

export function RowMenu({ name, items }: { name: string; items: ContextMenuItem[] }) {
  const { t } = useTranslation();
  return (
    <Menu position="bottom-end" withinPortal shadow="md" width={240}>
      <Menu.Target>
        <IconButton label={t('collections.menuFor', { name })} size="sm">
          <IconDots size={18} />
        </IconButton>
      </Menu.Target>
      <Menu.Dropdown>
        {items.map((item, index) => [
          item.divider && index > 0 ? <Menu.Divider key={`d${index}`} /> : null,
          <Menu.Item key={item.label} leftSection={item.icon} color={item.danger ? 'red' : undefined} disabled={item.disabled} onClick={item.on_click}>
            {item.label}
          </Menu.Item>,
        ])}
      </Menu.Dropdown>
    </Menu>
  );
}
