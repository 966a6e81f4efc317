import { useMutation } from '@tanstack/react-query';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';

// Asks once; a failure stays in the dialog.
export function ConfirmDialog({ title, body, confirm, on_confirm, on_close }: { title: string; body: string; confirm: string; on_confirm: () => Promise<void>; on_close: () => void }) {
  const run = useMutation({ mutationFn: on_confirm });
  return (
    <Modal title={title} on_close={on_close}>
      <p>{body}</p>
      <DialogFooter error={run.error} on_cancel={on_close}>
        <button type="button" className="primary danger" disabled={run.isPending} onClick={() => run.mutate()}>
          {confirm}
        </button>
      </DialogFooter>
    </Modal>
  );
}
