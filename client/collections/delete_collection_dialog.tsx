import { Alert, Button } from '@mantine/core';
import { IconAlertTriangle, IconTrash } from '@tabler/icons-react';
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
import { StackForm } from '../ui/stack_form';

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
      <StackForm on_submit={submit}>
        <Alert color="red" variant="light" icon={<IconAlertTriangle size={18} />}>
          {collection.gameCount > 0
            ? t('collection.deleteWarning', { name: collection.name, count: collection.gameCount })
            : t('collection.deleteEmptyWarning', { name: collection.name })}
        </Alert>
        {ask_name && <TextField label={t('collection.deleteConfirm', { name: collection.name })} value={typed} onChange={setTyped} autoFocus />}
        <DialogFooter error={remove.error} on_cancel={on_close}>
          <Button
            type="submit"
            color="red"
            loading={remove.isPending}
            disabled={!delete_allowed(prefs.safeDelete, collection.gameCount, typed, collection.name)}
            leftSection={<IconTrash size={18} />}
          >
            {t('collection.deleteButton')}
          </Button>
        </DialogFooter>
      </StackForm>
    </Modal>
  );
}
