import { Button, Checkbox, Text } from '@mantine/core';
import { IconBook } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { collection_tools } from '../endpoints/collection_tools';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';

// ECO code and opening name from each game's moves; games that have one keep it unless asked.
export function ComputeEcoDialog({ collection_id, on_close, on_done }: { collection_id: string; on_close: () => void; on_done: (message: string) => void }) {
  const { t } = useTranslation();
  const [overwrite, setOverwrite] = useState(false);
  const run = useMutation({
    mutationFn: () => collection_tools.compute_eco(collection_id, overwrite),
    onSuccess: (answer) => on_done(t('tools.computeEcoDone', { updated: answer.updated, total: answer.total })),
  });
  return (
    <Modal title={t('tools.computeEco')} on_close={on_close}>
      <Text size="sm" mb="sm">
        {t('tools.computeEcoDesc')}
      </Text>
      <Checkbox label={t('tools.computeEcoOverwrite')} checked={overwrite} onChange={(event) => setOverwrite(event.currentTarget.checked)} />
      <DialogFooter error={run.error} on_cancel={on_close}>
        <Button leftSection={<IconBook size={18} />} loading={run.isPending} onClick={() => run.mutate()}>
          {t('tools.computeEcoRun')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
