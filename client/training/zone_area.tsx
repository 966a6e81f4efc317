import { Paper, SimpleGrid, Stack, Text, Title } from '@mantine/core';
import { useState, type DragEvent, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { ZONE_DRAG_TYPE } from './zone_card';

interface Props {
  title: string;
  hint: string;
  empty: string;
  // A card of the other area is being dragged: this area takes it.
  accepts: boolean;
  on_drop: (id: string) => void;
  children: ReactNode[];
}

export function ZoneArea({ title, hint, empty, accepts, on_drop, children }: Props) {
  const { t } = useTranslation();
  const [over, setOver] = useState(false);
  return (
    <Paper
      component="section"
      withBorder
      p="md"
      aria-label={title}
      className="zone-area"
      data-accepts={accepts || undefined}
      data-over={(accepts && over) || undefined}
      onDragOver={(event: DragEvent) => {
        if (!accepts) return;
        event.preventDefault();
        setOver(true);
      }}
      onDragLeave={() => setOver(false)}
      onDrop={(event: DragEvent) => {
        event.preventDefault();
        setOver(false);
        const id = event.dataTransfer.getData(ZONE_DRAG_TYPE);
        if (accepts && id) on_drop(id);
      }}
    >
      <Stack gap="sm">
        <div>
          <Title order={2} size="h4">
            {title}
          </Title>
          <Text size="sm" c="dimmed">
            {hint}
          </Text>
        </div>
        {accepts && (
          <Text size="sm" fw={600} c="var(--mantine-primary-color-filled)" className="zone-drop-hint">
            {t('repZone.dropHere')}
          </Text>
        )}
        {children.length === 0 ? (
          <Text size="sm" c="dimmed" fs="italic">
            {empty}
          </Text>
        ) : (
          <SimpleGrid cols={{ base: 1, sm: 2, lg: 3 }} spacing="sm">
            {children}
          </SimpleGrid>
        )}
      </Stack>
    </Paper>
  );
}
