import { Button } from '@mantine/core';
import { IconPlus } from '@tabler/icons-react';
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
import { StackForm } from '../ui/stack_form';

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
      <StackForm on_submit={submit}>
        <TextField label={t('collections.name')} value={name} onChange={setName} autoFocus maxLength={120} />
        <TextField label={t('collections.shortName')} value={shortName} onChange={setShortName} maxLength={40} />
        <TextField label={t('collections.description')} value={description} onChange={setDescription} />
        <UsesField value={uses} onChange={setUses} may_set_reference={user?.isSystemAdmin === true} />
        <DialogFooter error={create.error} on_cancel={on_close}>
          <Button type="submit" loading={create.isPending} disabled={name.trim() === ''} leftSection={<IconPlus size={18} />}>
            {t('collections.create')}
          </Button>
        </DialogFooter>
      </StackForm>
    </Modal>
  );
}
