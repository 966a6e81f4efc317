import { Button, ColorInput, Group, Stack, Table, Text, TextInput, Title } from '@mantine/core';
import { IconPlus, IconTrash } from '@tabler/icons-react';
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { notify } from '../app/frame/notices';
import { TAG_QUERY_KEYS, user_tags, type TagKind, type UserTag } from '../endpoints/user_tags';
import { ConfirmDialog } from '../game_page/confirm_dialog';
import { ApiError } from '../platform/api';
import { IconButton } from '../ui/icon_button';

export const NEW_TAG_COLOR = '#3b82f6';
const SWATCHES = ['#ef4444', '#f59e0b', '#eab308', '#22c55e', '#14b8a6', '#3b82f6', '#8b5cf6', '#ec4899', '#78716c'];

// A duplicate name has its own words; anything else shows the server's message.
function useTagError() {
  const { t } = useTranslation();
  return (error: unknown) =>
    notify('tags', { message: error instanceof ApiError && error.status === 409 ? t('tags.nameExists') : String((error as Error).message), tone: 'error' });
}

function TagRow({ kind, tag, on_delete }: { kind: TagKind; tag: UserTag; on_delete: () => void }) {
  const { t } = useTranslation();
  const queries = useQueryClient();
  const show_error = useTagError();
  const [name, setName] = useState(tag.name);
  const update = useMutation({
    mutationFn: (patch: { name?: string; color?: string }) => user_tags.update(kind, tag.id, patch),
    onError: (error) => {
      setName(tag.name);
      show_error(error);
    },
    onSettled: () => queries.invalidateQueries({ queryKey: TAG_QUERY_KEYS[kind] }),
  });
  const rename = () => {
    const next = name.trim();
    if (next && next !== tag.name) update.mutate({ name: next });
    else setName(tag.name);
  };
  return (
    <Table.Tr>
      <Table.Td>
        <TextInput
          aria-label={t('settingsTags.name')}
          value={name}
          maxLength={60}
          onChange={(event) => setName(event.currentTarget.value)}
          onBlur={rename}
          onKeyDown={(event) => event.key === 'Enter' && event.currentTarget.blur()}
        />
      </Table.Td>
      <Table.Td w={170}>
        <ColorInput
          aria-label={t('settingsTags.color')}
          defaultValue={tag.color}
          swatches={SWATCHES}
          withEyeDropper={false}
          onChangeEnd={(color) => color !== tag.color && update.mutate({ color })}
        />
      </Table.Td>
      <Table.Td ta="end">{tag.usageCount ?? ''}</Table.Td>
      <Table.Td w={40}>
        <IconButton label={t("settingsTags.delete", { name: tag.name })} on_click={on_delete}>
          <IconTrash size={18} />
        </IconButton>
      </Table.Td>
    </Table.Tr>
  );
}

function TagKindEditor({ kind }: { kind: TagKind }) {
  const { t } = useTranslation();
  const queries = useQueryClient();
  const show_error = useTagError();
  const tags = useQuery({ queryKey: TAG_QUERY_KEYS[kind], queryFn: () => user_tags.list(kind) });
  const [draft, setDraft] = useState('');
  const [deleting, setDeleting] = useState<UserTag | null>(null);
  const create = useMutation({
    mutationFn: (name: string) => user_tags.create(kind, name, NEW_TAG_COLOR),
    onSuccess: () => setDraft(''),
    onError: show_error,
    onSettled: () => queries.invalidateQueries({ queryKey: TAG_QUERY_KEYS[kind] }),
  });
  const add = () => draft.trim() && create.mutate(draft.trim());
  return (
    <Stack gap="xs" component="section" aria-label={t(`settingsTags.${kind}Title`)}>
      <Title order={3}>{t(`settingsTags.${kind}Title`)}</Title>
      {tags.data && tags.data.length === 0 && <Text c="dimmed">{t('settingsTags.none')}</Text>}
      {tags.data && tags.data.length > 0 && (
        <Table>
          <Table.Thead>
            <Table.Tr>
              <Table.Th>{t('settingsTags.name')}</Table.Th>
              <Table.Th>{t('settingsTags.color')}</Table.Th>
              <Table.Th ta="end">{t('settingsTags.uses')}</Table.Th>
              <Table.Th />
            </Table.Tr>
          </Table.Thead>
          <Table.Tbody>
            {tags.data.map((tag) => (
              <TagRow key={`${tag.id}:${tag.name}:${tag.color}`} kind={kind} tag={tag} on_delete={() => setDeleting(tag)} />
            ))}
          </Table.Tbody>
        </Table>
      )}
      <Group align="end" gap="xs">
        <TextInput
          label={t('settingsTags.newTag')}
          value={draft}
          maxLength={60}
          onChange={(event) => setDraft(event.currentTarget.value)}
          onKeyDown={(event) => event.key === 'Enter' && add()}
        />
        <Button leftSection={<IconPlus size={16} />} loading={create.isPending} disabled={!draft.trim()} onClick={add}>
          {t('settingsTags.add')}
        </Button>
      </Group>
      {deleting && (
        <ConfirmDialog
          title={t('settingsTags.deleteTitle')}
          body={t('settingsTags.deleteConfirm', { name: deleting.name, count: deleting.usageCount ?? 0 })}
          confirm={t('settingsTags.deleteButton')}
          on_confirm={async () => {
            await user_tags.remove(kind, deleting.id);
            await queries.invalidateQueries({ queryKey: TAG_QUERY_KEYS[kind] });
            setDeleting(null);
          }}
          on_close={() => setDeleting(null)}
        />
      )}
    </Stack>
  );
}

// Both kinds of the user's own tags: names, colours, how often each is used.
export function TagsPanel() {
  const { t } = useTranslation();
  return (
    <Stack gap="xl">
      <Text c="dimmed">{t('settings.hints.tags')}</Text>
      <TagKindEditor kind="collection" />
      <TagKindEditor kind="move" />
    </Stack>
  );
}
