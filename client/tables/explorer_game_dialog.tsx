import { Button, Stack } from '@mantine/core';
import { IconClipboardCopy, IconClipboardText, IconExternalLink } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { game_document } from '../endpoints/game_document';
import { game_notice } from '../game_page/game_notice';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';

interface Props {
  game_id: string;
  on_paste: (pgn: string) => Promise<boolean>;
  on_open: (game_id: string) => void;
  on_close: () => void;
}

// A game picked in an explorer: its moves into the board, the game itself, or its PGN to the clipboard.
export function ExplorerGameDialog({ game_id, on_paste, on_open, on_close }: Props) {
  const { t } = useTranslation();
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
  return (
    <Modal title={t('tables.gameMenu.title')} on_close={on_close}>
      <Stack gap="xs">
        <Button variant="light" leftSection={<IconClipboardText size={18} />} loading={paste.isPending} onClick={() => paste.mutate()}>
          {t('tables.gameMenu.paste')}
        </Button>
        <Button variant="default" leftSection={<IconExternalLink size={18} />} onClick={() => on_open(game_id)}>
          {t('tables.gameMenu.open')}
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
