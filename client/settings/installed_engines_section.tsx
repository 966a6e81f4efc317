import { Button, Group, Stack, Text, TextInput } from '@mantine/core';
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { engine_status_key } from '../engine/use_engine_catalogue';
import { installed_engines_api } from '../endpoints/installed_engines';
import { in_desktop_shell, shell } from '../platform/desktop_shell';

export const installed_engines_key = ['installed-engines'] as const;
const detected_key = ['installed-engines', 'detected'] as const;

// After any change the status, the list and what is left to detect are read again.
export function useInstalledEnginesRefresh() {
  const client = useQueryClient();
  return () => {
    void client.invalidateQueries({ queryKey: engine_status_key });
    void client.invalidateQueries({ queryKey: installed_engines_key });
  };
}

// "Link an installed engine": the engines found on this computer, a typed path or a chosen file.
export function InstalledEnginesSection() {
  const { t } = useTranslation();
  const installed = useQuery({ queryKey: installed_engines_key, queryFn: installed_engines_api.list });
  const enabled = installed.data?.enabled === true;
  const detected = useQuery({ queryKey: detected_key, queryFn: installed_engines_api.detect, enabled });
  const refresh = useInstalledEnginesRefresh();
  const [path, setPath] = useState('');
  const link = useMutation({
    mutationFn: installed_engines_api.link,
    onSuccess: () => {
      setPath('');
      refresh();
    },
  });

  if (!installed.data) return null;
  if (!enabled) return <Text size="sm">{in_desktop_shell() ? t('engine.needLocalMode') : t('engine.needDesktop')}</Text>;
  const found = detected.data?.engines ?? [];
  const choose = async () => {
    const chosen = await shell()?.invoke('pick_file', { title: t('engine.pickTitle') });
    if (typeof chosen === 'string') link.mutate(chosen);
  };
  return (
    <Stack gap="xs" component="section" aria-label={t('engine.add')}>
      <Text fw={600}>{t('engine.add')}</Text>
      <Text c="dimmed" size="sm">
        {t('engine.addHint')}
      </Text>
      {detected.isFetching && <Text size="sm">{t('engine.searching')}</Text>}
      {!detected.isFetching && found.length === 0 && <Text size="sm">{installed.data.engines.length > 0 ? t('engine.noneMore') : t('engine.noneFound')}</Text>}
      {found.map((engine) => (
        <Group key={engine.path} justify="space-between" wrap="nowrap">
          <div>
            <Text size="sm" fw={600}>
              {engine.name}
            </Text>
            <Text size="xs" c="dimmed">
              {engine.path}
            </Text>
          </div>
          <Button size="compact-sm" variant="default" loading={link.isPending && link.variables === engine.path} onClick={() => link.mutate(engine.path)}>
            {t('engine.link')}
          </Button>
        </Group>
      ))}
      <Group gap="xs" wrap="nowrap" align="flex-end">
        <TextInput
          style={{ flex: 1 }}
          aria-label={t('engine.pathPlaceholder')}
          placeholder={t('engine.pathPlaceholder')}
          value={path}
          onChange={(event) => setPath(event.currentTarget.value)}
        />
        <Button variant="default" disabled={path.trim() === ''} onClick={() => link.mutate(path.trim())}>
          {t('engine.link')}
        </Button>
        {in_desktop_shell() && (
          <Button variant="default" onClick={() => void choose()}>
            {t('engine.browse')}
          </Button>
        )}
      </Group>
      {link.error && (
        <Text size="sm" c="red" role="alert">
          {link.error.message}
        </Text>
      )}
    </Stack>
  );
}
