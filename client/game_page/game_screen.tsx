import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { GamePage } from './game_page';
import { close_tab, open_tab, read_tabs, write_tabs } from './game_tabs';
import { GameTabsBar } from './game_tabs_bar';
import './game_page.css';

// The route /games/{id}: the game in its tab among the others open.
export default function GameScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { id = '' } = useParams();
  const [tabs, setTabs] = useState(read_tabs);
  const opened = open_tab(tabs, id);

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

  return (
    <>
      <GameTabsBar tabs={opened ?? tabs} active={id} on_close={close} />
      {opened ? (
        <GamePage key={id} id={id} />
      ) : (
        <p className="form-error" role="alert">
          {t('game.tooManyTabs')}
        </p>
      )}
    </>
  );
}
