import { Button } from '@mantine/core';
import { IconRefresh } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { collections } from '../endpoints/collections';
import { useFailureText } from './use_collections';

// Maintenance: the collection's position index built again from its games; the outcome goes to the page's notice.
export function RebuildIndexButton({ id, on_done }: { id: string; on_done: (text: string) => void }) {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  const rebuild = useMutation({
    mutationFn: () => collections.rebuild_index(id),
    onSuccess: (answer) => on_done(answer.duckDisabled ? t('tools.duckRebuildDisabled') : t('tools.duckRebuildDone', { games: answer.games })),
    onError: (error) => on_done(failure_text(error)),
  });
  return (
    <Button variant="default" loading={rebuild.isPending} leftSection={<IconRefresh size={18} />} onClick={() => rebuild.mutate()}>
      {t('tools.duckRebuild')}
    </Button>
  );
}
