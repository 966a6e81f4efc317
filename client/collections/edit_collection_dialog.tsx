import { useMutation } from '@tanstack/react-query';
import { useId, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { TextField } from '../accounts/text_field';
import { collections, type Collection, type Use } from '../endpoints/collections';
import { useSession } from '../session/session_context';
import { Modal } from '../ui/modal';
import { useCollections, useRefreshCollections } from './use_collections';
import { UsesField } from './uses_field';
import { DialogFooter } from '../ui/dialog_footer';

// Everything an administrator may change, saved in one call.
export function EditCollectionDialog({ collection, on_close }: { collection: Collection; on_close: () => void }) {
  const { t } = useTranslation();
  const { user } = useSession();
  const refresh = useRefreshCollections();
  const model_id = useId();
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
      <form onSubmit={submit} noValidate>
        <TextField label={t('collections.name')} value={name} onChange={setName} maxLength={120} />
        <TextField label={t('collections.shortName')} value={shortName} onChange={setShortName} maxLength={40} />
        <TextField label={t('collections.description')} value={description} onChange={setDescription} />
        <label className="check">
          <input type="checkbox" checked={allowExternal} onChange={(event) => setAllowExternal(event.target.checked)} />
          {t('collections.allowExternalDuplicates')}
        </label>
        <label className="check">
          <input type="checkbox" checked={starred} onChange={(event) => setStarred(event.target.checked)} />
          {t('collections.starred')}
        </label>
        <UsesField value={uses} onChange={setUses} may_set_reference={user?.isSystemAdmin === true} />
        <div className="field">
          <label htmlFor={model_id}>{t('collection.modelLinkLabel')}</label>
          <select id={model_id} value={model} onChange={(event) => setModel(event.target.value)}>
            <option value="">{t('collection.modelNone')}</option>
            {models.map((c) => (
              <option key={c.id} value={c.id}>
                {c.name}
              </option>
            ))}
          </select>
        </div>
        <DialogFooter error={save.error} on_cancel={on_close}>
          <button type="submit" className="primary" disabled={save.isPending || name.trim() === ''}>
            {t('collections.save')}
          </button>
        </DialogFooter>
      </form>
    </Modal>
  );
}
