import { Avatar, Group, Menu, Text, UnstyledButton, useDirection } from '@mantine/core';
import { IconCheck, IconDeviceDesktop, IconLanguage, IconLogout, IconMoon, IconSun, IconUserCircle } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { LANGUAGE_NAMES } from '../../accounts/language_select';
import { LANGUAGES } from '../../preferences/preferences';
import { usePreferences } from '../../preferences/preferences_context';
import { useSession } from '../../session/session_context';

const THEMES = [
  { value: 'light', label: 'nav.themeLight', Icon: IconSun },
  { value: 'dark', label: 'nav.themeDark', Icon: IconMoon },
  { value: 'system', label: 'nav.themeSystem', Icon: IconDeviceDesktop },
] as const;

const tick = (on: boolean) => (on ? <IconCheck size={14} /> : null);

// Account, language, theme and sign-out, under the user's name.
export function UserMenu() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { user, store } = useSession();
  const [prefs, change] = usePreferences();
  const name = user?.displayName || user?.username || '';
  // Sub-menus open away from the window's edge the menu sits at.
  const side = useDirection().dir === 'rtl' ? 'right-start' : 'left-start';
  return (
    <Menu position="bottom-end" width={240}>
      <Menu.Target>
        <UnstyledButton aria-label={t('nav.userMenu')} className="frame-user">
          <Group gap={8} wrap="nowrap">
            <Avatar size={26} radius="xl" color="accent" name={name} />
            <Text size="sm" visibleFrom="sm" truncate="end" maw={160}>
              {name}
            </Text>
          </Group>
        </UnstyledButton>
      </Menu.Target>
      <Menu.Dropdown>
        <Menu.Label>{t('nav.signedInAs', { name })}</Menu.Label>
        <Menu.Item leftSection={<IconUserCircle size={16} />} onClick={() => void navigate('/settings?section=account')}>
          {t('nav.account')}
        </Menu.Item>
        <Menu.Sub position={side}>
          <Menu.Sub.Target>
            <Menu.Sub.Item leftSection={<IconLanguage size={16} />}>{t('common.language')}</Menu.Sub.Item>
          </Menu.Sub.Target>
          <Menu.Sub.Dropdown>
            {LANGUAGES.map((language) => (
              <Menu.Item key={language} lang={language} rightSection={tick(prefs.language === language)} onClick={() => change({ language })}>
                {LANGUAGE_NAMES[language]}
              </Menu.Item>
            ))}
          </Menu.Sub.Dropdown>
        </Menu.Sub>
        <Menu.Sub position={side}>
          <Menu.Sub.Target>
            <Menu.Sub.Item leftSection={<IconMoon size={16} />}>{t('nav.theme')}</Menu.Sub.Item>
          </Menu.Sub.Target>
          <Menu.Sub.Dropdown>
            {THEMES.map(({ value, label, Icon }) => (
              <Menu.Item key={value} leftSection={<Icon size={16} />} rightSection={tick(prefs.theme === value)} onClick={() => change({ theme: value })}>
                {t(label)}
              </Menu.Item>
            ))}
          </Menu.Sub.Dropdown>
        </Menu.Sub>
        <Menu.Divider />
        <Menu.Item leftSection={<IconLogout size={16} />} onClick={() => store.logout()}>
          {t('nav.signOut')}
        </Menu.Item>
      </Menu.Dropdown>
    </Menu>
  );
}
