import { ActionIcon, AppShell, Burger, Group, Tooltip } from '@mantine/core';
import { useDisclosure } from '@mantine/hooks';
import { IconLayoutSidebarLeftCollapse, IconLayoutSidebarLeftExpand } from '@tabler/icons-react';
import { Suspense, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, Outlet } from 'react-router';
import { OpenedFilesPass } from '../files/opened_files_pass';
import { usePreferences } from '../preferences/preferences_context';
import { useSession } from '../session/session_context';
import { BreadcrumbTrail } from './frame/breadcrumbs';
import { NavRail } from './frame/nav_rail';
import { UserMenu } from './frame/user_menu';
import { visible_navigation } from './navigation/navigation_table';

// The frame around every screen of a signed-in user: sections at the side, the trail and the
// user's menu above.
export function AppFrame() {
  const { t } = useTranslation();
  const { user } = useSession();
  const [prefs] = usePreferences();
  const [mobile_open, mobile] = useDisclosure(false);
  const [rail_open, rail] = useDisclosure(true);
  const sections = useMemo(() => visible_navigation({ isSystemAdmin: user?.isSystemAdmin ?? false, isCoach: prefs.isCoach }), [user?.isSystemAdmin, prefs.isCoach]);
  return (
    <AppShell
      header={{ height: 40 }}
      navbar={{ width: 240, breakpoint: 'sm', collapsed: { mobile: !mobile_open, desktop: !rail_open } }}
      padding={0}
      className="app-frame"
    >
      <AppShell.Header className="nav-bar">
        <Group h="100%" px="sm" gap="sm" wrap="nowrap" justify="space-between">
          <Group gap="sm" wrap="nowrap" miw={0}>
            <Burger opened={mobile_open} onClick={mobile.toggle} hiddenFrom="sm" size="sm" aria-label={t('nav.mainMenu')} />
            <Tooltip label={t(rail_open ? 'nav.hideMenu' : 'nav.showMenu')}>
              <ActionIcon variant="subtle" color="gray" onClick={rail.toggle} visibleFrom="sm" aria-label={t(rail_open ? 'nav.hideMenu' : 'nav.showMenu')}>
                {rail_open ? <IconLayoutSidebarLeftCollapse size={18} /> : <IconLayoutSidebarLeftExpand size={18} />}
              </ActionIcon>
            </Tooltip>
            <Link to="/" className="brand">
              Quillmate
            </Link>
            <BreadcrumbTrail />
          </Group>
          <UserMenu />
        </Group>
      </AppShell.Header>
      <AppShell.Navbar>
        <NavRail sections={sections} on_navigate={mobile.close} />
      </AppShell.Navbar>
      <AppShell.Main className="frame-main">
        <Suspense fallback={null}>
          <Outlet />
        </Suspense>
      </AppShell.Main>
      <OpenedFilesPass />
    </AppShell>
  );
}
