// Zone moves and training switches: shown at once in the cached list, undone if the server refuses.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { notify } from '../app/frame/notices';
import { COLLECTIONS_KEY, useFailureText } from '../collections/use_collections';
import { collections, type Collection } from '../endpoints/collections';
import { training } from '../endpoints/training';

export type ZoneChange = { id: string; field: 'isActive'; value: boolean } | { id: string; field: 'isTrainingEnabled'; value: boolean };

const send = ({ id, field, value }: ZoneChange): Promise<unknown> =>
  field === 'isActive' ? training.set_active_everywhere(id, value) : collections.update(id, { isTrainingEnabled: value });

export function useZoneChange() {
  const client = useQueryClient();
  const failure_text = useFailureText();
  const { t } = useTranslation();
  return useMutation({
    mutationFn: send,
    onMutate: async (change) => {
      await client.cancelQueries({ queryKey: COLLECTIONS_KEY });
      const before = client.getQueryData<Collection[]>(COLLECTIONS_KEY);
      client.setQueryData<Collection[]>(COLLECTIONS_KEY, (list) => list?.map((c) => (c.id === change.id ? { ...c, [change.field]: change.value } : c)));
      return { before };
    },
    onError: (error, _change, context) => {
      if (context?.before) client.setQueryData(COLLECTIONS_KEY, context.before);
      notify('training-zone', { title: t('repZone.changeFailed'), message: failure_text(error), tone: 'error' });
    },
    onSettled: () =>
      Promise.all([client.invalidateQueries({ queryKey: COLLECTIONS_KEY }), client.invalidateQueries({ queryKey: ['collection'] })]),
  });
}
