import { Button, Checkbox, Group, Radio, Stack, Text } from '@mantine/core';
import { IconArrowMerge, IconExternalLink } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';
import { game_document, type MergeAnswer } from '../endpoints/game_document';
import { games } from '../endpoints/games';
import { forget_tabs } from '../game_page/game_tabs';

export interface MergeCandidate {
  id: string;
  label: string; // "White – Black"
}

// The absorbed game's moves go into the main one through its PGN, merged at the root.
export function MergeGamesDialog({ pair, on_close, on_done }: { pair: [MergeCandidate, MergeCandidate]; on_close: () => void; on_done: () => void }) {
  const { t } = useTranslation();
  const [main, setMain] = useState(pair[0].id);
  const [delete_absorbed, setDeleteAbsorbed] = useState(true);
  const absorbed = pair[0].id === main ? pair[1].id : pair[0].id;
  const merge = useMutation({
    mutationFn: async (): Promise<MergeAnswer> => {
      const answer = await game_document.merge_pgn(main, await game_document.pgn(absorbed), null);
      if (delete_absorbed) {
        await games.remove(absorbed);
        forget_tabs([absorbed]);
      }
      return answer;
    },
  });

  if (merge.data) {
    return (
      <Modal title={t('bulk.mergeTitle')} on_close={on_done}>
        <Text role="status">{t('bulk.mergeDone', { created: merge.data.created, updated: merge.data.updated })}</Text>
        <Group justify="flex-end" gap="sm" mt="md">
          <Button variant="default" component={Link} to={`/games/${encodeURIComponent(main)}`} leftSection={<IconExternalLink size={18} />}>
            {t('openPgn.openGame')}
          </Button>
          <Button onClick={on_done}>{t('common.close')}</Button>
        </Group>
      </Modal>
    );
  }
  return (
    <Modal title={t('bulk.mergeTitle')} on_close={on_close}>
      <Stack gap="md">
        <Radio.Group label={t('bulk.mergeMain')} value={main} onChange={setMain}>
          <Stack gap="xs" mt="xs">
            {pair.map((game) => (
              <Radio key={game.id} value={game.id} label={game.label} />
            ))}
          </Stack>
        </Radio.Group>
        <Checkbox label={t('bulk.deleteAbsorbed')} checked={delete_absorbed} onChange={(event) => setDeleteAbsorbed(event.currentTarget.checked)} />
      </Stack>
      <DialogFooter error={merge.error} on_cancel={on_close}>
        <Button leftSection={<IconArrowMerge size={18} />} loading={merge.isPending} onClick={() => merge.mutate()}>
          {t('bulk.merge')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
