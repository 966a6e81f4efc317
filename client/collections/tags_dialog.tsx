import { useMutation } from '@tanstack/react-query';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { TextField } from '../accounts/text_field';
import { collection_tags, collections, type Collection } from '../endpoints/collections';
import { ApiError } from '../platform/api';
import { Modal } from '../ui/modal';
import { TagChip } from './tag_chip';
import { next_tag_color } from './tag_colors';
import { is_cloud_id, useCollectionTags, useFailureText, useRefreshCollections } from './use_collections';

const MAX_TAG_NAME = 60;

export function TagsDialog({ collection, on_close }: { collection: Collection; on_close: () => void }) {
  const { t } = useTranslation();
  const cloud = is_cloud_id(collection.id);
  const tags = useCollectionTags(cloud);
  const refresh = useRefreshCollections();
  const failure_text = useFailureText();
  const [ticked, setTicked] = useState(() => collection.tags.map((tag) => tag.id));
  const [name, setName] = useState('');

  const save = useMutation({
    mutationFn: (ids: string[]) => collections.set_tags(collection.id, ids),
    onSuccess: (_, ids) => {
      setTicked(ids);
      return refresh();
    },
  });
  const create = useMutation({
    mutationFn: () => collection_tags.create(cloud, name.trim(), next_tag_color(tags.data?.length ?? 0)),
    onSuccess: (tag) => {
      setName('');
      save.mutate([...ticked, tag.id]);
    },
  });

  function toggle(id: string, on: boolean) {
    save.mutate(on ? [...ticked, id] : ticked.filter((other) => other !== id));
  }

  function submit(event: FormEvent) {
    event.preventDefault();
    if (name.trim() !== '') create.mutate();
  }

  const create_error =
    create.error instanceof ApiError && create.error.status === 409 ? t('tags.nameExists') : create.error && failure_text(create.error);
  return (
    <Modal title={t('collectionTags.title')} on_close={on_close}>
      {tags.error && <p className="form-error">{failure_text(tags.error)}</p>}
      {tags.data?.length === 0 && <p className="hint">{t('collectionTags.none')}</p>}
      <ul className="tag-choices">
        {tags.data?.map((tag) => (
          <li key={tag.id}>
            <label className="check">
              <input type="checkbox" checked={ticked.includes(tag.id)} disabled={save.isPending} onChange={(event) => toggle(tag.id, event.target.checked)} />
              <TagChip tag={tag} />
            </label>
          </li>
        ))}
      </ul>
      {save.error && <p className="form-error">{failure_text(save.error)}</p>}
      <form onSubmit={submit} noValidate>
        <TextField label={t('collectionTags.newTag')} value={name} onChange={setName} maxLength={MAX_TAG_NAME} error={create_error || undefined} />
        <div className="dialog-actions">
          <button type="submit" disabled={create.isPending || name.trim() === ''}>
            {t('collectionTags.add')}
          </button>
          <button type="button" className="primary" onClick={on_close}>
            {t('common.close')}
          </button>
        </div>
      </form>
    </Modal>
  );
}
