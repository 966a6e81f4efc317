import { Button, Text } from '@mantine/core';
import { IconTrash } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { Modal } from '../ui/modal';
import { games } from '../endpoints/games';
import { forget_tabs } from '../game_page/game_tabs';
import { DialogFooter } from '../ui/dialog_footer';

// Games are only marked deleted; the "Only deleted" filter brings them back.
export function BulkDeleteDialog({ collection_id, ids, on_close, on_done }: { collection_id: string; ids: string[]; on_close: () => void; on_done: () => void }) {
  const { t } = useTranslation();
  const remove = useMutation({
    mutationFn: () => games.bulk_delete(collection_id, ids),
    onSuccess: () => {
      forget_tabs(ids);
      on_done();
    },
  });
  return (
    <Modal title={t('bulk.deleteTitle')} on_close={on_close}>
      <Text size="sm">{t('bulk.deleteBody', { count: ids.length })}</Text>
      <DialogFooter error={remove.error} on_cancel={on_close}>
        <Button color="red" leftSection={<IconTrash size={18} />} loading={remove.isPending} onClick={() => remove.mutate()}>
          {t('bulk.delete')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
