import { useMutation } from '@tanstack/react-query';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { TextField } from '../accounts/text_field';
import { collections, type Collection } from '../endpoints/collections';
import { usePreferences } from '../preferences/preferences_context';
import { delete_allowed } from './collection_guards';
import { Modal } from '../ui/modal';
import { useRefreshCollections } from './use_collections';
import { DialogFooter } from '../ui/dialog_footer';

export function DeleteCollectionDialog({ collection, on_close, on_deleted }: { collection: Collection; on_close: () => void; on_deleted?: () => void }) {
  const { t } = useTranslation();
  const [prefs] = usePreferences();
  const refresh = useRefreshCollections();
  const [typed, setTyped] = useState('');
  const ask_name = prefs.safeDelete && collection.gameCount > 0;
  const remove = useMutation({
    mutationFn: () => collections.remove(collection.id),
    onSuccess: async () => {
      await refresh();
      on_close();
      on_deleted?.();
    },
  });

  function submit(event: FormEvent) {
    event.preventDefault();
    remove.mutate();
  }

  return (
    <Modal title={t('collection.deleteTitle')} on_close={on_close}>
      <form onSubmit={submit} noValidate>
        <p className="warning">
          {collection.gameCount > 0
            ? t('collection.deleteWarning', { name: collection.name, count: collection.gameCount })
            : t('collection.deleteEmptyWarning', { name: collection.name })}
        </p>
        {ask_name && <TextField label={t('collection.deleteConfirm', { name: collection.name })} value={typed} onChange={setTyped} autoFocus />}
        <DialogFooter error={remove.error} on_cancel={on_close}>
          <button
            type="submit"
            className="primary danger"
            disabled={remove.isPending || !delete_allowed(prefs.safeDelete, collection.gameCount, typed, collection.name)}
          >
            {t('collection.deleteButton')}
          </button>
        </DialogFooter>
      </form>
    </Modal>
  );
}
