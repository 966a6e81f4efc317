import { Button, Checkbox, Select } from '@mantine/core';
import { IconDeviceFloppy } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { TextField } from '../accounts/text_field';
import { collections, type Collection, type Use } from '../endpoints/collections';
import { useSession } from '../session/session_context';
import { Modal } from '../ui/modal';
import { useCollections, useRefreshCollections } from './use_collections';
import { UsesField } from './uses_field';
import { DialogFooter } from '../ui/dialog_footer';
import { StackForm } from '../ui/stack_form';

// Everything an administrator may change, saved in one call.
export function EditCollectionDialog({ collection, on_close }: { collection: Collection; on_close: () => void }) {
  const { t } = useTranslation();
  const { user } = useSession();
  const refresh = useRefreshCollections();
  const { data: all = [] } = useCollections();
  const [name, setName] = useState(collection.name);
  const [shortName, setShortName] = useState(collection.shortName);
  const [description, setDescription] = useState(collection.description);
  const [allowExternal, setAllowExternal] = useState(collection.allowExternalDuplicates);
  const [starred, setStarred] = useState(collection.isStarred);
  const [uses, setUses] = useState<Use[]>(collection.uses);
  const [model, setModel] = useState(collection.modelDatabaseId ?? '');
  const models = all.filter((c) => c.isModel && c.id !== collection.id);
  const save = useMutation({
    mutationFn: () =>
      collections.update(collection.id, {
        name: name.trim(),
        shortName: shortName.trim(),
        description: description.trim(),
        allowExternalDuplicates: allowExternal,
        isStarred: starred,
        uses,
        modelDatabaseId: model,
      }),
    onSuccess: async () => {
      await refresh();
      on_close();
    },
  });

  function submit(event: FormEvent) {
    event.preventDefault();
    save.mutate();
  }

  return (
    <Modal title={t('collections.editTitle')} on_close={on_close}>
      <StackForm on_submit={submit}>
        <TextField label={t('collections.name')} value={name} onChange={setName} maxLength={120} />
        <TextField label={t('collections.shortName')} value={shortName} onChange={setShortName} maxLength={40} />
        <TextField label={t('collections.description')} value={description} onChange={setDescription} />
        <Checkbox label={t('collections.allowExternalDuplicates')} checked={allowExternal} onChange={(event) => setAllowExternal(event.currentTarget.checked)} />
        <Checkbox label={t('collections.starred')} checked={starred} onChange={(event) => setStarred(event.currentTarget.checked)} />
        <UsesField value={uses} onChange={setUses} may_set_reference={user?.isSystemAdmin === true} />
        <Select
          label={t('collection.modelLinkLabel')}
          placeholder={t('collection.modelNone')}
          data={models.map((c) => ({ value: c.id, label: c.name }))}
          value={model || null}
          onChange={(chosen) => setModel(chosen ?? '')}
          clearable
          searchable
        />
        <DialogFooter error={save.error} on_cancel={on_close}>
          <Button type="submit" loading={save.isPending} disabled={name.trim() === ''} leftSection={<IconDeviceFloppy size={18} />}>
            {t('collections.save')}
          </Button>
        </DialogFooter>
      </StackForm>
    </Modal>
  );
}
