import { Button, Text } from '@mantine/core';
import { IconArrowsTransferDown, IconCopy } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { collections, type Collection, type TransferMode } from '../endpoints/collections';
import { Modal } from '../ui/modal';
import { useRefreshCollections } from './use_collections';
import { DialogFooter } from '../ui/dialog_footer';

// Moves or copies every game of one collection into another.
export function TransferDialog({ source, target, on_close }: { source: Collection; target: Collection; on_close: () => void }) {
  const { t } = useTranslation();
  const refresh = useRefreshCollections();
  const transfer = useMutation({
    mutationFn: (mode: TransferMode) => collections.transfer(source.id, target.id, mode),
    onSuccess: async () => {
      await refresh();
      on_close();
    },
  });
  return (
    <Modal title={t('collections.transferTitle')} on_close={on_close}>
      <Text>{t('collections.transferDesc', { source: source.name, target: target.name })}</Text>
      <DialogFooter error={transfer.error} on_cancel={on_close}>
        <Button loading={transfer.isPending && transfer.variables === 'move'} disabled={transfer.isPending} leftSection={<IconArrowsTransferDown size={18} />} onClick={() => transfer.mutate('move')}>
          {t('collections.transferMove')}
        </Button>
        <Button variant="default" loading={transfer.isPending && transfer.variables === 'copy'} disabled={transfer.isPending} leftSection={<IconCopy size={18} />} onClick={() => transfer.mutate('copy')}>
          {t('collections.transferCopy')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
