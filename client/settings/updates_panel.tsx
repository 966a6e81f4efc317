import { Button, Stack, Switch, Text } from '@mantine/core';
import { IconRefresh } from '@tabler/icons-react';
import { useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { shell } from '../platform/desktop_shell';
import { auto_update_on, CHECK_UPDATE_EVENT, read_last_check, set_auto_update, UPDATE_CHECKED_EVENT } from '../updates/update_storage';

function LastCheckLine() {
  const { t, i18n } = useTranslation();
  const [last, setLast] = useState(() => read_last_check(window.localStorage));
  useEffect(() => {
    const reread = () => setLast(read_last_check(window.localStorage));
    window.addEventListener(UPDATE_CHECKED_EVENT, reread);
    return () => window.removeEventListener(UPDATE_CHECKED_EVENT, reread);
  }, []);
  if (!last) return <Text size="sm">{t('desktopUpdate.neverChecked')}</Text>;
  const time = new Intl.DateTimeFormat(i18n.language, { dateStyle: 'short', timeStyle: 'short' }).format(new Date(last.at));
  return (
    <Text size="sm">
      {t('desktopUpdate.lastCheck', { time })} · {last.latest ? t('desktopUpdate.lastFound', { version: last.latest }) : t('desktopUpdate.lastNone')}
    </Text>
  );
}

// The installed version, automatic updates, and a check on demand.
export function UpdatesPanel() {
  const { t } = useTranslation();
  const [auto, setAuto] = useState(() => auto_update_on(window.localStorage));
  const version = useQuery({ queryKey: ['shell', 'app_version'], queryFn: async () => String(await shell()!.invoke('app_version')), staleTime: Infinity, retry: false });
  return (
    <Stack gap="lg" align="start">
      {version.data && <Text>{t('desktopUpdate.installed', { version: version.data })}</Text>}
      <Switch
        label={t('desktopUpdate.autoLabel')}
        description={t('desktopUpdate.autoHint')}
        checked={auto}
        onChange={(event) => {
          set_auto_update(window.localStorage, event.currentTarget.checked);
          setAuto(event.currentTarget.checked);
        }}
      />
      <Button variant="default" leftSection={<IconRefresh size={16} />} onClick={() => window.dispatchEvent(new Event(CHECK_UPDATE_EVENT))}>
        {t('desktopUpdate.checkNow')}
      </Button>
      <LastCheckLine />
    </Stack>
  );
}
