import { Anchor, Button, Card, Group, Menu, Stack, Switch, Text } from '@mantine/core';
import { IconArchive, IconArchiveOff, IconDots, IconPlayerPlay } from '@tabler/icons-react';
import type { DragEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { collection_path } from '../collections/row_menu';
import type { Collection } from '../endpoints/collections';
import { IconButton } from '../ui/icon_button';
import { TakeTestButton } from './exercise_test_link';
import { is_exercise_zone, ZONES, type ZoneKind } from './zones';

export const ZONE_DRAG_TYPE = 'application/x-quillmate-zone-card';

interface Props {
  collection: Collection;
  kind: ZoneKind;
  on_drag: (id: string | null) => void;
  on_active: (active: boolean) => void;
  on_training: (enabled: boolean) => void;
}

function SizeLine({ collection, kind }: { collection: Collection; kind: ZoneKind }) {
  const { t } = useTranslation();
  if (collection.modelDatabaseId && !is_exercise_zone(kind)) {
    const count = collection.modelGameCount ?? 0;
    return (
      <Stack gap={2}>
        <Text size="sm" c="dimmed">
          {t('repZone.countWithModel', { analyses: collection.gameCount, model: count })}
        </Text>
        <Anchor component={Link} to={collection_path(collection.modelDatabaseId)} size="sm" truncate="end">
          {t('repZone.linkedModel', { name: collection.modelShortName || collection.modelName, count })}
        </Anchor>
      </Stack>
    );
  }
  return (
    <Text size="sm" c="dimmed">
      {t(is_exercise_zone(kind) ? 'repZone.exercises' : 'collections.gameCount', { count: collection.gameCount })}
    </Text>
  );
}

export function ZoneCard({ collection, kind, on_drag, on_active, on_training }: Props) {
  const { t } = useTranslation();
  const active = collection.isActive !== false;
  const drill = ZONES[kind].drill;
  const move_label = t(active ? 'repZone.moveToLibrary' : 'repZone.activate');
  return (
    <Card
      withBorder
      padding="sm"
      className="zone-card"
      data-highlight={(active && collection.isTrainingEnabled) || undefined}
      draggable
      aria-label={collection.name}
      onDragStart={(event: DragEvent) => {
        event.dataTransfer.setData(ZONE_DRAG_TYPE, collection.id);
        event.dataTransfer.effectAllowed = 'move';
        on_drag(collection.id);
      }}
      onDragEnd={() => on_drag(null)}
    >
      <Group justify="space-between" wrap="nowrap" gap="xs">
        <Anchor component={Link} to={collection_path(collection.id)} fw={600} truncate="end">
          {collection.shortName || collection.name}
        </Anchor>
        <Menu position="bottom-end">
          <Menu.Target>
            <IconButton label={t('repZone.cardMenu', { name: collection.name })}>
              <IconDots size={18} />
            </IconButton>
          </Menu.Target>
          <Menu.Dropdown>
            <Menu.Item leftSection={active ? <IconArchive size={16} /> : <IconArchiveOff size={16} />} onClick={() => on_active(!active)}>
              {move_label}
            </Menu.Item>
          </Menu.Dropdown>
        </Menu>
      </Group>
      <SizeLine collection={collection} kind={kind} />
      <Group justify="space-between" mt="xs" wrap="nowrap">
        <Switch size="sm" label={t('repZone.trainingSwitch')} checked={collection.isTrainingEnabled} onChange={(event) => on_training(event.currentTarget.checked)} />
        {drill && active && (
          <Group gap={4} wrap="nowrap">
            {collection.category && is_exercise_zone(kind) && <TakeTestButton category={collection.category} collection_id={collection.id} short />}
            <Button component={Link} to={drill.route(collection.id)} size="compact-sm" variant="light" leftSection={<IconPlayerPlay size={14} />}>
              {t(drill.label)}
            </Button>
          </Group>
        )}
      </Group>
    </Card>
  );
}
