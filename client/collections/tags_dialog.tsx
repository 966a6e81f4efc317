import { Alert, Button, Checkbox, Group, Stack, Text } from '@mantine/core';
import { IconPlus } from '@tabler/icons-react';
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
import { StackForm } from '../ui/stack_form';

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
  const failure = tags.error ?? save.error;
  return (
    <Modal title={t('collectionTags.title')} on_close={on_close}>
      <Stack gap="sm">
        {tags.data?.length === 0 && <Text c="dimmed">{t('collectionTags.none')}</Text>}
        {(tags.data?.length ?? 0) > 0 && (
          <Stack gap={6}>
            {tags.data?.map((tag) => (
              <Checkbox
                key={tag.id}
                label={<TagChip tag={tag} />}
                aria-label={tag.name}
                checked={ticked.includes(tag.id)}
                disabled={save.isPending}
                onChange={(event) => toggle(tag.id, event.currentTarget.checked)}
              />
            ))}
          </Stack>
        )}
        {failure && (
          <Alert color="red" variant="light" role="alert">
            {failure_text(failure)}
          </Alert>
        )}
        <StackForm on_submit={submit}>
          <Group gap="sm" align="flex-start" wrap="nowrap">
            <TextField label={t('collectionTags.newTag')} value={name} onChange={setName} maxLength={MAX_TAG_NAME} error={create_error || undefined} style={{ flex: 1 }} />
            <Button type="submit" variant="light" mt={25} loading={create.isPending} disabled={name.trim() === ''} leftSection={<IconPlus size={18} />}>
              {t('collectionTags.add')}
            </Button>
          </Group>
          <Group justify="flex-end">
            <Button onClick={on_close}>{t('common.close')}</Button>
          </Group>
        </StackForm>
      </Stack>
    </Modal>
  );
}
