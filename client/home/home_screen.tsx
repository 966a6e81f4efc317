import { Anchor, Button, Card, Container, Group, SimpleGrid, Stack, Text, Title } from '@mantine/core';
import { IconBooks, IconChess, IconFileImport, IconFolderPlus, IconFileText } from '@tabler/icons-react';
import { useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { collection_path } from '../collections/row_menu';
import { useCollections } from '../collections/use_collections';
import { useRecentCollections } from '../collections/use_recent_collections';
import { useRecentGames } from '../games/use_recent_games';
import { PastePgnDialog } from '../imports/paste_pgn_dialog';
import { useImportFlow } from '../imports/use_import_flow';
import { useSession } from '../session/session_context';

function RecentList({ title, icon, empty, entries, to, more }: { title: string; icon: ReactNode; empty: string; entries: { id: string; name: string }[]; to: (id: string) => string; more?: ReactNode }) {
  return (
    <Card withBorder padding="md" radius="md">
      <Group gap="xs" mb="sm">
        {icon}
        <Title order={2} size="h4">
          {title}
        </Title>
      </Group>
      {entries.length === 0 ? (
        <Text c="dimmed" size="sm">
          {empty}
        </Text>
      ) : (
        <Stack gap={6} component="ul" style={{ listStyle: 'none', margin: 0, padding: 0 }} aria-label={title}>
          {entries.map((entry) => (
            <li key={entry.id}>
              <Anchor component={Link} to={to(entry.id)} size="sm">
                {entry.name}
              </Anchor>
            </li>
          ))}
        </Stack>
      )}
      {more}
    </Card>
  );
}

// What the user can start from today: the collections and games opened last, and the ways in.
export default function HomeScreen() {
  const { t } = useTranslation();
  const { user } = useSession();
  useScreenTitle(t('nav.sections.home'));
  useBreadcrumbs([{ label: t('nav.sections.home') }]);
  const recent_collections = useRecentCollections();
  const recent_games = useRecentGames();
  const collections = useCollections();
  const flow = useImportFlow();
  const [pasting, setPasting] = useState(false);
  const writable = (collections.data ?? []).filter((c) => (c.role === 'editor' || c.role === 'admin') && c.historyYear === null);
  return (
    <Container size="lg" py="lg" component="main" className="home-screen">
      <Title order={1} mb="lg">
        {t('home.greeting', { name: user?.displayName || user?.username })}
      </Title>
      <Group gap="sm" mb="xl">
        <Button leftSection={<IconFileImport size={18} />} onClick={() => setPasting(true)}>
          {t('collections.pastePgn')}
        </Button>
        <Button variant="default" component={Link} to="/open" leftSection={<IconFileText size={18} />}>
          {t('screens.open')}
        </Button>
        <Button variant="default" component={Link} to="/collections?new" leftSection={<IconFolderPlus size={18} />}>
          {t('collections.new')}
        </Button>
      </Group>
      <SimpleGrid cols={{ base: 1, md: 2 }} spacing="lg">
        <RecentList
          title={t('home.recentCollections')}
          icon={<IconBooks size={20} />}
          empty={t('home.noRecentCollections')}
          entries={recent_collections}
          to={collection_path}
          more={
            <Anchor component={Link} to="/collections" size="sm" mt="md" display="block">
              {t('home.allCollections')}
            </Anchor>
          }
        />
        <RecentList title={t('home.recentGames')} icon={<IconChess size={20} />} empty={t('home.noRecentGames')} entries={recent_games} to={(id) => `/games/${id}`} />
      </SimpleGrid>
      {pasting && <PastePgnDialog writable={writable} flow={flow} on_close={() => setPasting(false)} />}
      {flow.dialogs}
    </Container>
  );
}
