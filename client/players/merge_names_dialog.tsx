import { Button, Radio, Stack, Text, TextInput } from '@mantine/core';
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';
import { default_target, names_after_merge } from './merge_rules';
import type { NameEntry } from './name_suggestions';
import { prep_calls } from './prep_calls';

const OTHER = '\u0000other';
// Every answer that lists names or games under a name.
export const NAME_QUERIES = ['prep-players', 'prep-summary', 'prep-coverage', 'prep-games', 'position-stats', 'position-games', 'players-index'];

// Rewrites every spelling to one name in the collections the user may edit; closing hands back the names to keep chosen.
export function MergeNamesDialog({ entries, on_close }: { entries: NameEntry[]; on_close: (kept: string[] | null) => void }) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const [choice, setChoice] = useState(default_target(entries.map((entry) => ({ name: entry.name, games: entry.count })))?.name ?? OTHER);
  const [typed, setTyped] = useState('');
  const target = choice === OTHER ? typed.trim() : choice;
  const names = entries.map((entry) => entry.name);
  const merge = useMutation({
    mutationFn: () => prep_calls.merge_names(names, target),
    onSuccess: () => Promise.all(NAME_QUERIES.map((key) => client.invalidateQueries({ queryKey: [key] }))),
  });
  const done = merge.data;
  const close = () => {
    if (merge.isPending) return;
    on_close(done ? names_after_merge(names, done.name, done.skippedCollections) : null);
  };

  return (
    <Modal title={t('preparation.mergeTitle')} on_close={close}>
      {done ? (
        <Stack gap="sm" role="status">
          <Text>{t('preparation.mergeDone', { count: done.gamesUpdated, collections: done.collections, name: done.name })}</Text>
          {done.skippedCollections > 0 && <Text size="sm">{t('preparation.mergeSkipped', { count: done.skippedCollections })}</Text>}
          <Text size="sm" c="dimmed">
            {t(done.tolvekArchive ? 'preparation.mergeTolvek' : 'preparation.mergeNoTolvek')}
          </Text>
          <Button onClick={close} style={{ alignSelf: 'flex-end' }}>
            {t('common.close')}
          </Button>
        </Stack>
      ) : (
        <>
          <Text size="sm" mb="sm">
            {t('preparation.mergeExplain')}
          </Text>
          <Radio.Group value={choice} onChange={setChoice} label={t('preparation.mergeKeep')}>
            <Stack gap="xs" mt="xs">
              {entries.map((entry) => (
                <Radio key={entry.name} value={entry.name} label={`${entry.name} (${entry.count})`} />
              ))}
              <Radio value={OTHER} label={t('preparation.mergeOther')} />
            </Stack>
          </Radio.Group>
          {choice === OTHER && <TextInput mt="xs" value={typed} onChange={(event) => setTyped(event.currentTarget.value)} aria-label={t('preparation.mergeOther')} data-autofocus />}
          <DialogFooter error={merge.error} on_cancel={close}>
            <Button loading={merge.isPending} disabled={target === ''} onClick={() => merge.mutate()}>
              {t('preparation.mergeConfirm')}
            </Button>
          </DialogFooter>
        </>
      )}
    </Modal>
  );
}
