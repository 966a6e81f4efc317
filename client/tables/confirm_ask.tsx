import { Button, Text } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';

// A yes-or-no question before the board's moves are thrown away.
export function ConfirmAsk({ title, body, on_yes, on_close }: { title: string; body: string; on_yes: () => void; on_close: () => void }) {
  const { t } = useTranslation();
  return (
    <Modal title={title} on_close={on_close}>
      <Text>{body}</Text>
      <DialogFooter error={null} on_cancel={on_close}>
        <Button color="red" onClick={on_yes} data-autofocus>
          {t('tables.confirmYes')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
