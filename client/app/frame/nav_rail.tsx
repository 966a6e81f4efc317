import { Badge, Divider, NavLink, ScrollArea, Stack } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { Link, useLocation } from 'react-router';
import { useTaskCount } from '../../training/use_tasks';
import { section_of, type NavSection } from '../navigation/navigation_table';
import { SECTION_ICONS } from './section_icons';

// The program's sections; the one holding the current screen is open.
export function NavRail({ sections, on_navigate }: { sections: NavSection[]; on_navigate: () => void }) {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const current = section_of(pathname, sections);
  const open_tasks = useTaskCount().data?.open ?? 0;
  return (
    <ScrollArea component="nav" aria-label={t('nav.mainMenu')} h="100%">
      <Stack gap={2} p="xs">
        {sections.map((section) => {
          const Icon = SECTION_ICONS[section.icon]!;
          const entries = section.blocks.flat();
          const single = entries.length === 1 && entries[0]!.to === section.to;
          const icon = <Icon size={18} stroke={1.6} />;
          if (single)
            return (
              <NavLink
                key={section.id}
                component={Link}
                to={section.to}
                label={t(section.title)}
                leftSection={icon}
                noWrap
                active={current === section.id}
                rightSection={entries[0]!.soon ? <SoonBadge /> : null}
                onClick={on_navigate}
              />
            );
          return (
            <NavLink key={section.id} component="button" label={t(section.title)} leftSection={icon} noWrap defaultOpened={current === section.id} childrenOffset={28}>
              {section.blocks.map((block, index) => [
                index > 0 ? <Divider key={`divider-${index}`} my={4} mx="sm" /> : null,
                ...block.map((entry) => (
                  <NavLink
                    key={entry.to}
                    component={Link}
                    to={entry.to}
                    label={t(entry.label)}
                    noWrap
                    active={pathname === entry.to}
                    rightSection={entry.soon ? <SoonBadge /> : entry.to === '/repertoire' && open_tasks > 0 ? <Badge size="xs">{open_tasks}</Badge> : null}
                    onClick={on_navigate}
                  />
                )),
              ])}
            </NavLink>
          );
        })}
      </Stack>
    </ScrollArea>
  );
}

function SoonBadge() {
  const { t } = useTranslation();
  return (
    <Badge size="xs" variant="light" color="gray">
      {t('nav.soon')}
    </Badge>
  );
}
