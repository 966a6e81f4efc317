import { Button, Radio, Stack, Text, TextInput } from '@mantine/core';
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { notify } from '../app/frame/notices';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';
import { default_target, index_merge_body, renamed_games } from './merge_rules';
import { players_calls, type IndexRow } from './players_calls';
import { INDEX_QUERIES } from './use_index_status';

// Administrators write several index names as one.
export function MergePlayersDialog({ rows, on_close, on_done }: { rows: IndexRow[]; on_close: () => void; on_done: () => void }) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const [target_id, setTargetId] = useState<number | null>(default_target(rows)?.id ?? null);
  const target = rows.find((row) => row.id === target_id) ?? null;
  const [name, setName] = useState(target?.name ?? '');
  const body = index_merge_body(rows, target_id, name);
  const merge = useMutation({
    mutationFn: () => players_calls.merge_index(body!),
    onSuccess: async (answer) => {
      notify('players-merge', { message: t('players.mergeOk', { count: answer.gamesUpdated, name: answer.name }), tone: 'success' });
      await Promise.all([...INDEX_QUERIES, 'players-index-status', 'prep-players'].map((key) => client.invalidateQueries({ queryKey: [key] })));
      on_done();
    },
  });
  const close = () => !merge.isPending && on_close();

  return (
    <Modal title={t('players.mergeTitle')} on_close={close}>
      <Radio.Group
        value={target_id === null ? null : String(target_id)}
        onChange={(value) => {
          const next = rows.find((row) => String(row.id) === value)!;
          setTargetId(next.id);
          setName(next.name);
        }}
      >
        <Stack gap="xs">
          {rows.map((row) => (
            <Radio
              key={row.id}
              value={String(row.id)}
              label={[row.name, t('players.gamesCount', { count: row.games }), row.fideId ? `FIDE ${row.fideId}` : null, row.maxElo ? String(row.maxElo) : null].filter(Boolean).join(' · ')}
            />
          ))}
        </Stack>
      </Radio.Group>
      <TextInput mt="sm" label={t('players.mergeName')} value={name} onChange={(event) => setName(event.currentTarget.value)} />
      <Text size="sm" c="orange" mt="sm">
        {t('players.mergeWarn', { count: renamed_games(rows, target) })}
      </Text>
      <DialogFooter error={merge.error} on_cancel={close}>
        <Button color="red" disabled={!body} loading={merge.isPending} onClick={() => merge.mutate()}>
          {t('players.mergeConfirm')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
