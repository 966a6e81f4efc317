import { Button, Text } from '@mantine/core';
import { IconArrowsSplit } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import type { TFunction } from 'i18next';
import { useTranslation } from 'react-i18next';
import { collection_tools } from '../endpoints/collection_tools';
import type { Collection } from '../endpoints/collections';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';

export type SplitKind = 'event' | 'annotations';

// A repertoire hands its games with an Elo to its model games; any other collection its analyses to a new one.
const is_repertoire = (collection: Collection) => collection.isRepertoireWhite || collection.isRepertoireBlack;

function split(kind: SplitKind, collection: Collection, t: TFunction): () => Promise<string> {
  if (kind === 'event')
    return async () => {
      const answer = await collection_tools.split_by_event(collection.id);
      return answer.totalMoved === 0 ? t('collection.splitByEventEmpty') : t('collection.splitByEventDone', { count: answer.totalMoved, n: answer.created.length });
    };
  const model = is_repertoire(collection);
  return async () => {
    const answer = await collection_tools.split_annotations(collection.id);
    if (answer.moved === 0) return t(model ? 'collection.splitModelEmpty' : 'collection.splitAnnotationsEmpty');
    return t(model ? 'collection.splitModelDone' : 'collection.splitAnnotationsDone', { count: answer.moved, name: answer.newCollectionName });
  };
}

// Moving games out of the collection is asked first; the counts moved are the result.
export function SplitDialog({ kind, collection, on_close, on_done }: { kind: SplitKind; collection: Collection; on_close: () => void; on_done: (message: string) => void }) {
  const { t } = useTranslation();
  const run = useMutation({ mutationFn: split(kind, collection, t), onSuccess: on_done });
  const model = kind === 'annotations' && is_repertoire(collection);
  const title = t(kind === 'event' ? 'tools.splitByEvent' : 'tools.splitAnnotations');
  const description = kind === 'event' ? 'collection.splitByEventDesc' : model ? 'collection.splitModelDesc' : 'collection.splitAnnotationsDesc';
  return (
    <Modal title={title} on_close={on_close}>
      <Text size="sm">{t(description)}</Text>
      <DialogFooter error={run.error} on_cancel={on_close}>
        <Button leftSection={<IconArrowsSplit size={18} />} loading={run.isPending} onClick={() => run.mutate()}>
          {t('tools.split')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
