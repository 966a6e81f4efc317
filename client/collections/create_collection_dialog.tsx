import { useMutation } from '@tanstack/react-query';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { TextField } from '../accounts/text_field';
import { collections, type Use } from '../endpoints/collections';
import { useSession } from '../session/session_context';
import { Modal } from '../ui/modal';
import { useRefreshCollections } from './use_collections';
import { UsesField } from './uses_field';
import { DialogFooter } from '../ui/dialog_footer';

export function CreateCollectionDialog({ on_close }: { on_close: () => void }) {
  const { t } = useTranslation();
  const { user } = useSession();
  const navigate = useNavigate();
  const refresh = useRefreshCollections();
  const [name, setName] = useState('');
  const [shortName, setShortName] = useState('');
  const [description, setDescription] = useState('');
  const [uses, setUses] = useState<Use[]>([]);
  const create = useMutation({
    mutationFn: () => collections.create({ name: name.trim(), shortName: shortName.trim(), description: description.trim(), uses }),
    onSuccess: async (created) => {
      await refresh();
      void navigate(`/collections/${encodeURIComponent(created.id)}`);
    },
  });

  function submit(event: FormEvent) {
    event.preventDefault();
    create.mutate();
  }

  return (
    <Modal title={t('collections.newTitle')} on_close={on_close}>
      <form onSubmit={submit} noValidate>
        <TextField label={t('collections.name')} value={name} onChange={setName} autoFocus maxLength={120} />
        <TextField label={t('collections.shortName')} value={shortName} onChange={setShortName} maxLength={40} />
        <TextField label={t('collections.description')} value={description} onChange={setDescription} />
        <UsesField value={uses} onChange={setUses} may_set_reference={user?.isSystemAdmin === true} />
        <DialogFooter error={create.error} on_cancel={on_close}>
          <button type="submit" className="primary" disabled={create.isPending || name.trim() === ''}>
            {t('collections.create')}
          </button>
        </DialogFooter>
      </form>
    </Modal>
  );
}
