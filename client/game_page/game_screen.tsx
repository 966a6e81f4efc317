import { Alert, Text } from '@mantine/core';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { GamePage } from './game_page';
import { close_tab, open_tab, read_tabs, write_tabs } from './game_tabs';
import { GameTabsBar } from './game_tabs_bar';
import { game_notice } from './game_notice';
import './game_page.css';

// The route /games/{id}: the game in its tab among the others open.
export default function GameScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { id = '' } = useParams();
  const [tabs, setTabs] = useState(read_tabs);
  // Games deleted or found missing here: their tabs close and stay closed.
  const [gone, setGone] = useState<string[]>([]);
  const missing = gone.includes(id);
  const opened = missing ? null : open_tab(tabs, id);

  useEffect(() => {
    if (opened && opened !== tabs) {
      setTabs(opened);
      write_tabs(opened);
    }
  }, [opened, tabs]);

  function close(tab: string) {
    const rest = close_tab(tabs, tab);
    setTabs(rest);
    write_tabs(rest);
    if (tab === id) navigate(rest.length ? `/games/${rest[rest.length - 1]}` : '/');
  }

  const forget = useCallback((tab: string) => {
    setGone((before) => [...before, tab]);
    setTabs((before) => {
      const rest = close_tab(before, tab);
      write_tabs(rest);
      return rest;
    });
  }, []);

  // A game that answers "not found" closes its tab and shows the next one, saying why.
  const on_missing = useCallback(
    (tab: string) => {
      forget(tab);
      const rest = close_tab(tabs, tab);
      if (rest.length === 0) return;
      game_notice('tabs', t('game.tabGone'));
      navigate(`/games/${rest[rest.length - 1]}`, { replace: true });
    },
    [forget, tabs, t, navigate],
  );

  return (
    <>
      <GameTabsBar tabs={opened ?? tabs} active={id} on_close={close} />
      {missing ? (
        // With other tabs open the page is on its way to one of them, whose notice says it.
        tabs.length === 0 && (
          <Text c="dimmed" p="md" role="status">
            {t('game.tabGone')}
          </Text>
        )
      ) : opened ? (
        <GamePage key={id} id={id} on_missing={on_missing} on_deleted={forget} />
      ) : (
        <Alert color="red" variant="light" role="alert" m="md">
          {t('game.tooManyTabs')}
        </Alert>
      )}
    </>
  );
}
