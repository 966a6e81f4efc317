import { Button, Stack } from '@mantine/core';
import { IconClipboardCopy, IconClipboardText, IconCopy, IconExternalLink, IconFolderShare } from '@tabler/icons-react';
import { useMutation, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useCollections } from '../collections/use_collections';
import { game_document } from '../endpoints/game_document';
import { game_notice } from '../game_page/game_notice';
import { header_key } from '../game_page/use_game_document';
import { MoveCopyDialog, type Transfer } from '../games/move_copy_dialog';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';

interface Props {
  game_id: string;
  on_paste: (pgn: string) => Promise<boolean>;
  on_open: (game_id: string) => void;
  on_close: () => void;
}

// A game picked in an explorer: its moves into the board, the game for reading, a copy or a move of it
// to another collection, or its PGN to the clipboard.
export function ExplorerGameDialog({ game_id, on_paste, on_open, on_close }: Props) {
  const { t } = useTranslation();
  const [transfer, setTransfer] = useState<Transfer | null>(null);
  const header = useQuery({ queryKey: header_key(game_id), queryFn: () => game_document.header(game_id) });
  const source = useCollections().data?.find((c) => c.id === header.data?.databaseId);
  const paste = useMutation({
    mutationFn: async () => {
      if (await on_paste(await game_document.pgn(game_id))) on_close();
    },
  });
  const copy = useMutation({
    mutationFn: async () => {
      await navigator.clipboard.writeText(await game_document.pgn(game_id));
      game_notice('pgn', t('tables.gameMenu.copied'));
      on_close();
    },
  });

  if (transfer && source)
    return (
      <MoveCopyDialog
        source={source}
        ids={[game_id]}
        mode={transfer}
        on_close={() => setTransfer(null)}
        on_done={(message) => {
          game_notice('edit', message);
          on_close();
        }}
      />
    );
  return (
    <Modal title={t('tables.gameMenu.title')} on_close={on_close}>
      <Stack gap="xs">
        <Button variant="light" leftSection={<IconClipboardText size={18} />} loading={paste.isPending} onClick={() => paste.mutate()}>
          {t('tables.gameMenu.paste')}
        </Button>
        <Button variant="default" leftSection={<IconExternalLink size={18} />} onClick={() => on_open(game_id)}>
          {t('tables.gameMenu.open')}
        </Button>
        <Button variant="default" leftSection={<IconCopy size={18} />} disabled={!source} onClick={() => setTransfer('copy')}>
          {t('tables.gameMenu.copyTo')}
        </Button>
        <Button variant="default" leftSection={<IconFolderShare size={18} />} disabled={!source} onClick={() => setTransfer('move')}>
          {t('tables.gameMenu.moveTo')}
        </Button>
        <Button variant="default" leftSection={<IconClipboardCopy size={18} />} loading={copy.isPending} onClick={() => copy.mutate()}>
          {t('tables.gameMenu.copyPgn')}
        </Button>
      </Stack>
      <DialogFooter error={paste.error ?? copy.error} on_cancel={on_close}>
        {null}
      </DialogFooter>
    </Modal>
  );
}
