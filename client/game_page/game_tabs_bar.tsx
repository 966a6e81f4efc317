import { Button, CloseButton, Group } from '@mantine/core';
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
    <Group component="nav" gap={4} wrap="nowrap" className="game-tabs" aria-label={t('game.tabs')}>
      {tabs.map((id) => (
        <Group key={id} gap={0} wrap="nowrap" className="game-tab" data-active={id === active || undefined}>
          <Button component={Link} to={`/games/${id}`} size="xs" variant="subtle" color={id === active ? undefined : 'gray'} aria-current={id === active ? 'page' : undefined}>
            <TabTitle id={id} />
          </Button>
          <CloseButton size="sm" aria-label={t('game.closeTab')} onClick={() => on_close(id)} />
        </Group>
      ))}
    </Group>
  );
}
