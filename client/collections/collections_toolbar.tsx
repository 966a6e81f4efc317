import { Group, SegmentedControl, Select, Switch, TextInput, Tooltip } from '@mantine/core';
import { IconFilter, IconSearch, IconTag } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import type { CollectionTag } from '../endpoints/collections';
import type { CollectionViewMode } from '../preferences/preferences';
import { is_type_filter, TYPE_FILTERS, type CollectionsView } from './collections_filter';
import { KIND_LABELS } from './collection_kind';

// The type filters are collection kinds, plus "all".
const TYPE_LABELS: Record<string, string> = { all: 'collections.typeAll', ...KIND_LABELS };

interface ToolbarProps {
  view: CollectionsView;
  on_view: (patch: Partial<CollectionsView>) => void;
  tags: CollectionTag[];
  modes: CollectionViewMode[];
  mode: CollectionViewMode;
  on_mode: (mode: CollectionViewMode) => void;
}

export function CollectionsToolbar({ view, on_view, tags, modes, mode, on_mode }: ToolbarProps) {
  const { t } = useTranslation();
  const zone = (key: 'active' | 'library') => (
    <Tooltip label={t('uses.zoneHint')} multiline w={280}>
      <Switch label={t(`collections.${key}`)} checked={view[key]} onChange={(event) => on_view({ [key]: event.currentTarget.checked })} />
    </Tooltip>
  );
  return (
    <Group gap="sm" wrap="wrap" align="center">
      <TextInput
        type="search"
        aria-label={t('collections.search')}
        placeholder={t('collections.search')}
        leftSection={<IconSearch size={18} />}
        value={view.search}
        onChange={(event) => on_view({ search: event.currentTarget.value })}
        style={{ flex: '1 1 14rem' }}
      />
      <Select
        aria-label={t('collections.typeFilter')}
        leftSection={<IconFilter size={18} />}
        data={TYPE_FILTERS.map((type) => ({ value: type, label: t(TYPE_LABELS[type] ?? type) }))}
        value={view.type}
        onChange={(type) => is_type_filter(type) && on_view({ type })}
        allowDeselect={false}
        w={200}
      />
      {tags.length > 0 && (
        <Select
          aria-label={t('collections.tagFilter')}
          placeholder={t('collections.allTags')}
          leftSection={<IconTag size={18} />}
          data={tags.map((tag) => ({ value: tag.id, label: tag.name }))}
          value={view.tagId}
          onChange={(tag_id) => on_view({ tagId: tag_id })}
          clearable
          w={180}
        />
      )}
      {zone('active')}
      {zone('library')}
      {modes.length > 1 && (
        <SegmentedControl
          role="radiogroup"
          aria-label={t('collections.viewMode')}
          data={modes.map((m) => ({ value: m, label: t(`collections.view_${m}`) }))}
          value={mode}
          onChange={(m) => on_mode(m as CollectionViewMode)}
          size="sm"
        />
      )}
    </Group>
  );
}
