import { useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { game_document } from '../endpoints/game_document';
import { game_title } from '../game/game_title';
import { header_key } from './use_game_document';

function TabTitle({ id }: { id: string }) {
  const { t } = useTranslation();
  const header = useQuery({ queryKey: header_key(id), queryFn: () => game_document.header(id) });
  return <>{header.data ? game_title(header.data) : t('screens.game')}</>;
}

// The open games; the current one is marked, each can be closed.
export function GameTabsBar({ tabs, active, on_close }: { tabs: string[]; active: string; on_close: (id: string) => void }) {
  const { t } = useTranslation();
  if (tabs.length < 2) return null;
  return (
    <nav className="game-tabs" aria-label={t('game.tabs')}>
      {tabs.map((id) => (
        <span key={id} className={`game-tab${id === active ? ' active' : ''}`}>
          <Link to={`/games/${id}`} aria-current={id === active ? 'page' : undefined}>
            <TabTitle id={id} />
          </Link>
          <button type="button" className="link-button" aria-label={t('game.closeTab')} onClick={() => on_close(id)}>
            ×
          </button>
        </span>
      ))}
    </nav>
  );
}
