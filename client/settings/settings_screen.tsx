import { Badge, Box, Container, Flex, NavLink, Stack, Text, Title } from '@mantine/core';
import { IconBook2, IconChess, IconCpu, IconFileImport, IconPalette, IconRefresh, IconTags, IconUserCircle, IconUserStar, type Icon } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { Link, useSearchParams } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { AppearancePanel } from './appearance_panel';
import { BoardPanel } from './board_panel';
import { EnginesPanel } from './engines_panel';
import { FollowedPlayersPanel } from './followed_players_panel';
import { RepertoireSettingsPanel } from './repertoire_panel';
import { SETTINGS_SECTIONS, settings_section, type SettingsSection } from './settings_sections';
import { TagsPanel } from './tags_panel';
import './settings.css';

const ICONS: Record<SettingsSection['id'], Icon> = {
  appearance: IconPalette,
  board: IconChess,
  account: IconUserCircle,
  sync: IconRefresh,
  engines: IconCpu,
  tags: IconTags,
  repertoire: IconBook2,
  players: IconUserStar,
  imports: IconFileImport,
};

function SectionPanel({ section }: { section: SettingsSection }) {
  const { t } = useTranslation();
  if (section.id === 'appearance') return <AppearancePanel />;
  if (section.id === 'board') return <BoardPanel />;
  if (section.id === 'engines') return <EnginesPanel />;
  if (section.id === 'tags') return <TagsPanel />;
  if (section.id === 'repertoire') return <RepertoireSettingsPanel />;
  if (section.id === 'players') return <FollowedPlayersPanel />;
  return <Text c="dimmed">{t('settings.hints.soon')}</Text>;
}

// The user's settings, one section at a time; the address names the section.
export default function SettingsScreen() {
  const { t } = useTranslation();
  const [params] = useSearchParams();
  const section = settings_section(params.get('section'));
  const title = t('screens.settings');
  const name = t(`settings.sections.${section.id}`);
  useScreenTitle(title);
  useBreadcrumbs([{ label: title, to: '/settings' }, { label: name }]);
  return (
    <Container size="lg" py="lg" component="main">
      <Title order={1} mb="lg">
        {title}
      </Title>
      <Flex gap="xl" direction={{ base: 'column', sm: 'row' }} align={{ base: 'stretch', sm: 'flex-start' }}>
        <Box component="nav" aria-label={t('settings.sectionsLabel')} w={{ base: '100%', sm: 250 }} style={{ flexShrink: 0 }}>
          {SETTINGS_SECTIONS.map((entry) => {
            const Icon = ICONS[entry.id];
            return (
              <NavLink
                key={entry.id}
                component={Link}
                to={`/settings?section=${entry.id}`}
                label={t(`settings.sections.${entry.id}`)}
                leftSection={<Icon size={18} stroke={1.6} />}
                rightSection={
                  entry.soon ? (
                    <Badge size="xs" variant="light" color="gray">
                      {t('nav.soon')}
                    </Badge>
                  ) : null
                }
                active={entry.id === section.id}
                aria-current={entry.id === section.id ? 'page' : undefined}
              />
            );
          })}
        </Box>
        <Stack gap="md" flex={1} miw={0}>
          <Title order={2} size="h3">
            {name}
          </Title>
          <SectionPanel section={section} />
        </Stack>
      </Flex>
    </Container>
  );
}
