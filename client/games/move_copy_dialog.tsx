import { useMutation } from '@tanstack/react-query';
import { useId, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { TextField } from '../accounts/text_field';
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
  const target_id = useId();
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
        <label className="check">
          <input type="radio" name="target-kind" checked={!to_new} disabled={targets.length === 0} onChange={() => setToNew(false)} />
          {t('bulk.toExisting')}
        </label>
        {!to_new && (
          <select id={target_id} aria-label={t('bulk.toExisting')} value={target} onChange={(event) => setTarget(event.target.value)}>
            {targets.map((c) => (
              <option key={c.id} value={c.id}>
                {c.name}
              </option>
            ))}
          </select>
        )}
        {may_create && (
          <label className="check">
            <input type="radio" name="target-kind" checked={to_new} onChange={() => setToNew(true)} />
            {t('bulk.toNew')}
          </label>
        )}
        {to_new && <TextField label={t('collections.name')} value={name} onChange={setName} autoFocus maxLength={120} />}
        <DialogFooter error={run.error} on_cancel={on_close}>
          <button type="submit" className="primary" disabled={run.isPending || !ready}>
            {t(mode === 'move' ? 'bulk.move' : 'bulk.copy')}
          </button>
        </DialogFooter>
      </form>
    </Modal>
  );
}
