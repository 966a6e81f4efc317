import { Button, Text } from '@mantine/core';
import { useMutation } from '@tanstack/react-query';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';

// Asks once; a failure stays in the dialog.
export function ConfirmDialog({ title, body, confirm, on_confirm, on_close }: { title: string; body: string; confirm: string; on_confirm: () => Promise<void>; on_close: () => void }) {
  const run = useMutation({ mutationFn: on_confirm });
  return (
    <Modal title={title} on_close={on_close}>
      <Text>{body}</Text>
      <DialogFooter error={run.error} on_cancel={on_close}>
        <Button color="red" loading={run.isPending} onClick={() => run.mutate()}>
          {confirm}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
