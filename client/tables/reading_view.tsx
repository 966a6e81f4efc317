import { Button, CloseButton, Group, Tabs } from '@mantine/core';
import { IconArrowBackUp } from '@tabler/icons-react';
import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { OpenedGameLabel, OpenedGameView } from '../games_tree/opened_game_view';
import './tables.css';

interface Props {
  opened: string[];
  active: string;
  // The board's position: each game opens where it reaches it.
  fen: string;
  on_active: (id: string) => void;
  on_close_game: (id: string) => void;
  on_back: () => void;
}

const in_field_or_popup = (target: EventTarget | null) =>
  target instanceof HTMLElement && (target.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName) || target.closest('[role="menu"], [role="dialog"]') !== null);

// Games opened from the explorers, read in place of the board; Escape goes back to the board.
export function ReadingView({ opened, active, fen, on_active, on_close_game, on_back }: Props) {
  const { t } = useTranslation();
  useEffect(() => {
    function key(event: KeyboardEvent) {
      if (event.key !== 'Escape' || in_field_or_popup(event.target)) return;
      event.preventDefault();
      on_back();
    }
    window.addEventListener('keydown', key);
    return () => window.removeEventListener('keydown', key);
  }, [on_back]);

  return (
    <Tabs value={active} onChange={(id) => id && on_active(id)} keepMounted={false}>
      <Group justify="space-between" wrap="nowrap" mb="sm">
        <Tabs.List aria-label={t('tables.readingTabs')}>
          {opened.map((id) => (
            <span key={id} className="reading-tab">
              <Tabs.Tab value={id}>
                <OpenedGameLabel id={id} />
              </Tabs.Tab>
              <CloseButton size="sm" aria-label={t('gamesTree.closeGame')} onClick={() => on_close_game(id)} />
            </span>
          ))}
        </Tabs.List>
        <Button size="xs" variant="default" leftSection={<IconArrowBackUp size={16} />} onClick={on_back}>
          {t('tables.backToBoard')}
        </Button>
      </Group>
      <Tabs.Panel value={active}>
        <OpenedGameView key={`${active} ${fen}`} id={active} start_fen={fen} />
      </Tabs.Panel>
    </Tabs>
  );
}
