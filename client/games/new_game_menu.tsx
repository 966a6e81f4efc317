import { Button, Menu } from '@mantine/core';
import { IconChessKnight, IconChevronDown, IconPlus, IconTopologyStar } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { notify } from '../app/frame/notices';
import { useFailureText } from '../collections/use_collections';
import { games } from '../endpoints/games';
import { PositionDialog } from './position_dialog';
import { useRefreshCollection } from './use_game_list';

// A new game in the collection, from the standard start or a set-up position; it opens at once.
export function NewGameMenu({ collection_id }: { collection_id: string }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const refresh = useRefreshCollection(collection_id);
  const failure_text = useFailureText();
  const [setting_up, setSettingUp] = useState(false);
  const create = useMutation({
    mutationFn: (fen: string | null) => games.create(collection_id, { white: '?', black: '?', result: '*', startingFen: fen }),
    onSuccess: ({ id }) => {
      void refresh();
      void navigate(`/games/${id}`);
    },
    onError: (error) => notify('new-game', { message: failure_text(error), tone: 'error' }),
  });
  return (
    <>
      <Menu position="bottom-end">
        <Menu.Target>
          <Button variant="default" leftSection={<IconPlus size={18} />} rightSection={<IconChevronDown size={14} />} loading={create.isPending}>
            {t('newGame.title')}
          </Button>
        </Menu.Target>
        <Menu.Dropdown>
          <Menu.Item leftSection={<IconChessKnight size={16} />} onClick={() => create.mutate(null)}>
            {t('newGame.standard')}
          </Menu.Item>
          <Menu.Item leftSection={<IconTopologyStar size={16} />} onClick={() => setSettingUp(true)}>
            {t('newGame.customPos')}
          </Menu.Item>
        </Menu.Dropdown>
      </Menu>
      {setting_up && (
        <PositionDialog
          fen={null}
          title={t('newGame.positionTitle')}
          apply={{ label: t('newGame.create'), icon: <IconPlus size={18} /> }}
          on_close={() => setSettingUp(false)}
          on_choose={(fen) => {
            setSettingUp(false);
            create.mutate(fen);
          }}
        />
      )}
    </>
  );
}
