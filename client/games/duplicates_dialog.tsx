import { Alert, Button, Loader, SegmentedControl, Select, Stack, Table, Text } from '@mantine/core';
import { IconTrash } from '@tabler/icons-react';
import { useMutation, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useCollections, useFailureText } from '../collections/use_collections';
import { collection_tools, type DuplicateMode, type DuplicatePair, type DuplicatesRemoved, type DuplicateSide } from '../endpoints/collection_tools';
import { DataTable } from '../ui/data_table';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';

const MODES: DuplicateMode[] = ['exact', 'cross', 'other'];
const MODE_LABEL: Record<DuplicateMode, string> = { exact: 'tools.dupModeExact', cross: 'tools.dupModeCross', other: 'tools.dupModeOther' };

// Opening the dialog or switching mode shows what would go; removing marks those games deleted.
export function DuplicatesDialog({ collection_id, on_close, on_done }: { collection_id: string; on_close: () => void; on_done: (message: string) => void }) {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  const [mode, setMode] = useState<DuplicateMode>('exact');
  const [other, setOther] = useState<string | null>(null);
  const all = useCollections();
  const ready = mode !== 'other' || other !== null;
  const preview = useQuery({
    queryKey: ['duplicates', collection_id, mode, mode === 'other' ? other : null],
    queryFn: () => collection_tools.preview_duplicates(collection_id, mode, other),
    enabled: ready,
    gcTime: 0,
    retry: false,
  });
  const removed_text = (answer: DuplicatesRemoved) =>
    [t('tools.dupRemoved', { count: answer.removed }), answer.refreshing ? t('tools.dupRefreshing') : ''].filter(Boolean).join(' ');
  const remove = useMutation({ mutationFn: () => collection_tools.remove_duplicates(collection_id, mode, other), onSuccess: (answer) => on_done(removed_text(answer)) });
  const others = (all.data ?? []).filter((c) => c.id !== collection_id).map((c) => ({ value: c.id, label: c.name }));
  const found = preview.data?.duplicates ?? 0;

  return (
    <Modal title={t('tools.checkDuplicates')} on_close={on_close} wide>
      <Stack gap="sm">
        <SegmentedControl
          aria-label={t('tools.dupMode')}
          value={mode}
          onChange={(value) => setMode(value as DuplicateMode)}
          data={MODES.map((value) => ({ value, label: t(MODE_LABEL[value]) }))}
        />
        {mode === 'other' && (
          <Select label={t('tools.dupOtherCollection')} placeholder={t('tools.dupChooseOther')} searchable value={other} data={others} onChange={setOther} />
        )}
        {!ready ? null : preview.error ? (
          <Alert color="red" variant="light" role="alert">
            {failure_text(preview.error)}
          </Alert>
        ) : preview.data === undefined ? (
          <Loader size="sm" aria-label={t('common.loading')} />
        ) : found === 0 ? (
          <Text size="sm">{t('tools.dupNone')}</Text>
        ) : (
          <>
            <Text size="sm">
              {t('tools.dupFound', { count: found })}
              {preview.data.pairs.length < found && ` (${t('tools.dupSample', { count: preview.data.pairs.length })})`}
            </Text>
            <PairList pairs={preview.data.pairs} dated={mode !== 'exact'} />
          </>
        )}
      </Stack>
      <DialogFooter error={remove.error} on_cancel={on_close}>
        {found > 0 && (
          <Button color="red" leftSection={<IconTrash size={18} />} loading={remove.isPending} onClick={() => remove.mutate()}>
            {t('tools.dupRemoveBtn', { count: found })}
          </Button>
        )}
      </DialogFooter>
    </Modal>
  );
}

function PairList({ pairs, dated }: { pairs: DuplicatePair[]; dated: boolean }) {
  const { t } = useTranslation();
  const side = (game: DuplicateSide) => (
    <>
      <Table.Td>{`${game.white ?? '?'} – ${game.black ?? '?'}`}</Table.Td>
      <Table.Td data-numeric>{game.moveCount}</Table.Td>
      {dated && <Table.Td>{[game.event, game.gameDate].filter(Boolean).join(' · ')}</Table.Td>}
    </>
  );
  return (
    <DataTable aria-label={t('tools.dupPairs')}>
      <Table.Thead>
        <Table.Tr>
          <Table.Th>{t('tools.dupKeep')}</Table.Th>
          <Table.Th data-numeric>{t('collection.colMoves')}</Table.Th>
          {dated && <Table.Th>{t('tools.dupEventDate')}</Table.Th>}
          <Table.Th>{t('tools.dupRemove')}</Table.Th>
          <Table.Th data-numeric>{t('collection.colMoves')}</Table.Th>
          {dated && <Table.Th>{t('tools.dupEventDate')}</Table.Th>}
        </Table.Tr>
      </Table.Thead>
      <Table.Tbody>
        {pairs.map((pair) => (
          <Table.Tr key={pair.remove.id}>
            {side(pair.keep)}
            {side(pair.remove)}
          </Table.Tr>
        ))}
      </Table.Tbody>
    </DataTable>
  );
}
