import { Button, Tooltip } from '@mantine/core';
import { IconClipboardCheck } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import type { ExerciseCategory } from '../endpoints/collections';

// A test of a collection's exercises, from the start or from `from` (an exercise id, or "next").
export function test_link(category: ExerciseCategory, collection_id: string, from: string | null = null): string {
  const query = new URLSearchParams({ test: '1' });
  if (from) query.set('from', from);
  return `/training/${category}/${encodeURIComponent(collection_id)}?${query}`;
}

export function TakeTestButton({ category, collection_id, short = false }: { category: ExerciseCategory; collection_id: string; short?: boolean }) {
  const { t } = useTranslation();
  return (
    <Tooltip label={t('endgames.testTooltip')}>
      <Button component={Link} to={test_link(category, collection_id)} size="compact-sm" variant="default" leftSection={<IconClipboardCheck size={14} />}>
        {t(short ? 'endgames.testShort' : 'endgames.takeTest')}
      </Button>
    </Tooltip>
  );
}
