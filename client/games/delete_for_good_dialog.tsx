import { Button, Text } from '@mantine/core';
import { IconTrashX } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { games, type GameRow } from '../endpoints/games';
import { forget_tabs } from '../game_page/game_tabs';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';

// A game already marked deleted removed for good, once the user confirms: nothing brings it back.
export function DeleteForGoodDialog({ game, on_close, on_done }: { game: GameRow; on_close: () => void; on_done: () => void }) {
  const { t } = useTranslation();
  const remove = useMutation({
    mutationFn: () => games.remove_for_good(game.id),
    onSuccess: () => {
      forget_tabs([game.id]);
      on_done();
    },
  });
  return (
    <Modal title={t('collection.deleteForGoodTitle')} on_close={on_close}>
      <Text size="sm">{t('collection.deleteForGoodBody', { white: game.white || '?', black: game.black || '?' })}</Text>
      <DialogFooter error={remove.error} on_cancel={on_close}>
        <Button color="red" leftSection={<IconTrashX size={18} />} loading={remove.isPending} onClick={() => remove.mutate()}>
          {t('collection.deleteForGood')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
