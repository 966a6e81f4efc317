import { useMutation } from '@tanstack/react-query';
import { Button, Radio, Select, Stack, TextInput } from '@mantine/core';
import { IconCopy, IconFolderShare } from '@tabler/icons-react';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Modal } from '../ui/modal';
import { useCollections } from '../collections/use_collections';
import type { Collection } from '../endpoints/collections';
import { games } from '../endpoints/games';
import { DialogFooter } from '../ui/dialog_footer';

export type Transfer = 'move' | 'copy';

interface MoveCopyProps {
  source: Collection;
  ids: string[];
  mode: Transfer;
  on_close: () => void;
  on_done: (message: string) => void;
}

// Into another collection the user may write to, or a new one when the user runs the source.
export function MoveCopyDialog({ source, ids, mode, on_close, on_done }: MoveCopyProps) {
  const { t } = useTranslation();
  const { data: all = [] } = useCollections();
  const targets = all.filter((c) => c.id !== source.id && (c.role === 'editor' || c.role === 'admin'));
  const may_create = source.role === 'admin';
  const [to_new, setToNew] = useState(targets.length === 0 && may_create);
  const [target, setTarget] = useState(targets[0]?.id ?? '');
  const [name, setName] = useState('');
  const run = useMutation({
    mutationFn: async () => {
      const where = to_new ? { targetName: name.trim() } : { targetId: target };
      if (mode === 'move') {
        const answer = await games.bulk_move(source.id, ids, where);
        return t('bulk.moveDone', { count: answer.moved, name: answer.targetName });
      }
      const answer = await games.bulk_copy(source.id, ids, where);
      return t('bulk.copyDone', { count: answer.copied, name: answer.targetName });
    },
    onSuccess: on_done,
  });

  function submit(event: FormEvent) {
    event.preventDefault();
    run.mutate();
  }

  const ready = to_new ? name.trim() !== '' : target !== '';
  return (
    <Modal title={t(mode === 'move' ? 'bulk.moveTitle' : 'bulk.copyTitle')} on_close={on_close}>
      <form onSubmit={submit} noValidate>
        <Stack gap="sm">
          <Radio name="target-kind" label={t('bulk.toExisting')} checked={!to_new} disabled={targets.length === 0} onChange={() => setToNew(false)} />
          {!to_new && (
            <Select
              aria-label={t('bulk.toExisting')}
              allowDeselect={false}
              searchable
              value={target || null}
              data={targets.map((c) => ({ value: c.id, label: c.name }))}
              onChange={(value) => setTarget(value ?? '')}
            />
          )}
          {may_create && <Radio name="target-kind" label={t('bulk.toNew')} checked={to_new} onChange={() => setToNew(true)} />}
          {to_new && <TextInput label={t('collections.name')} value={name} onChange={(event) => setName(event.currentTarget.value)} autoFocus maxLength={120} />}
        </Stack>
        <DialogFooter error={run.error} on_cancel={on_close}>
          <Button type="submit" leftSection={mode === 'move' ? <IconFolderShare size={18} /> : <IconCopy size={18} />} loading={run.isPending} disabled={!ready}>
            {t(mode === 'move' ? 'bulk.move' : 'bulk.copy')}
          </Button>
        </DialogFooter>
      </form>
    </Modal>
  );
}
