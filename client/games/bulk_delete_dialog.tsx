import { useMutation } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { Modal } from '../collections/modal';
import { useFailureText } from '../collections/use_collections';
import { games } from '../endpoints/games';

// Games are only marked deleted; the "Only deleted" filter brings them back.
export function BulkDeleteDialog({ collection_id, ids, on_close, on_done }: { collection_id: string; ids: string[]; on_close: () => void; on_done: () => void }) {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  const remove = useMutation({ mutationFn: () => games.bulk_delete(collection_id, ids), onSuccess: on_done });
  return (
    <Modal title={t('bulk.deleteTitle')} on_close={on_close}>
      <p>{t('bulk.deleteBody', { count: ids.length })}</p>
      {remove.error && (
        <p className="form-error" role="alert">
          {failure_text(remove.error)}
        </p>
      )}
      <div className="dialog-actions">
        <button type="button" className="primary danger" disabled={remove.isPending} onClick={() => remove.mutate()}>
          {t('bulk.delete')}
        </button>
        <button type="button" onClick={on_close}>
          {t('common.cancel')}
        </button>
      </div>
    </Modal>
  );
}
