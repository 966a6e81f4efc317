import { Badge, Box, Container, Flex, NavLink, Stack, Text, Title } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { Link, useSearchParams } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { environment } from '../platform/environment';
import { settings_section, shown_sections } from './settings_sections';
import './settings.css';

const SECTIONS = shown_sections(environment.in_desktop_shell);

// The user's settings, one section at a time; the address names the section.
export default function SettingsScreen() {
  const { t } = useTranslation();
  const [params] = useSearchParams();
  const section = settings_section(params.get('section'), SECTIONS);
  const title = t('screens.settings');
  const name = t(`settings.sections.${section.id}`);
  useScreenTitle(title);
  useBreadcrumbs([{ label: title, to: '/settings' }, { label: name }]);
  const Panel = section.panel;
  return (
    <Container size="lg" py="lg" component="main">
      <Title order={1} mb="lg">
        {title}
      </Title>
      <Flex gap="xl" direction={{ base: 'column', sm: 'row' }} align={{ base: 'stretch', sm: 'flex-start' }}>
        <Box component="nav" aria-label={t('settings.sectionsLabel')} w={{ base: '100%', sm: 250 }} style={{ flexShrink: 0 }}>
          {SECTIONS.map((entry) => {
            const Icon = entry.icon;
            return (
              <NavLink
                key={entry.id}
                component={Link}
                to={`/settings?section=${entry.id}`}
                label={t(`settings.sections.${entry.id}`)}
                leftSection={<Icon size={18} stroke={1.6} />}
                rightSection={
                  entry.panel ? null : (
                    <Badge size="xs" variant="light" color="gray">
                      {t('nav.soon')}
                    </Badge>
                  )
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
          {Panel ? <Panel /> : <Text c="dimmed">{t('settings.hints.soon')}</Text>}
        </Stack>
      </Flex>
    </Container>
  );
}
