import { Button, SegmentedControl, Textarea } from '@mantine/core';
import { useState, type KeyboardEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';
import type { MoveNode } from '../game/game_types';

const cleaned = (text: string) => (text.trim() === '' ? null : text.trim());

// A move's before- and after-comment, or (without a node) the game's starting comment.
export function CommentDialog({
  node,
  starting_comment,
  on_save,
  on_close,
}: {
  node: MoveNode | null;
  starting_comment: string | null;
  on_save: (fields: { commentBefore?: string | null; commentAfter?: string | null; startingComment?: string | null }) => Promise<void>;
  on_close: () => void;
}) {
  const { t } = useTranslation();
  const [slot, setSlot] = useState<'before' | 'after'>(node?.commentBefore && !node.commentAfter ? 'before' : 'after');
  const [before, setBefore] = useState(node?.commentBefore ?? '');
  const [after, setAfter] = useState(node ? (node.commentAfter ?? '') : (starting_comment ?? ''));
  const [error, setError] = useState<unknown>(null);
  const [saving, setSaving] = useState(false);

  async function save() {
    setSaving(true);
    setError(null);
    try {
      await on_save(node ? { commentBefore: cleaned(before), commentAfter: cleaned(after) } : { startingComment: cleaned(after) });
      on_close();
    } catch (failure) {
      setError(failure);
      setSaving(false);
    }
  }
  const keys = (event: KeyboardEvent) => {
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      void save();
    }
  };
  const value = node && slot === 'before' ? before : after;
  const set = node && slot === 'before' ? setBefore : setAfter;
  return (
    <Modal title={t(node ? 'annotation.dialogTitle' : 'annotation.startTitle')} on_close={on_close}>
      {node && (
        <SegmentedControl
          mb="sm"
          aria-label={t('annotation.commentSlot')}
          value={slot}
          onChange={(value) => setSlot(value as 'before' | 'after')}
          data={(['before', 'after'] as const).map((s) => ({ value: s, label: t(`annotation.${s}`) }))}
        />
      )}
      <Textarea autosize minRows={6} maxRows={16} data-autofocus value={value} onChange={(event) => set(event.target.value)} onKeyDown={keys} aria-label={t('annotation.commentText')} />
      <DialogFooter error={error ? new Error(t('session.saveError')) : null} on_cancel={on_close}>
        <Button loading={saving} onClick={() => void save()}>
          {t('collections.save')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
