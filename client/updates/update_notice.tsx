import { Button, CloseButton, Group, Paper, Progress, Stack, Text } from '@mantine/core';
import { useEffect, useSyncExternalStore } from 'react';
import { useTranslation } from 'react-i18next';
import { desktop_updates } from './desktop_updates';
import { notice_visible, type UpdateState } from './update_machine';
import type { UpdateDriver } from './update_driver';
import './update_notice.css';

function notice_text(state: UpdateState): [string, Record<string, unknown>?] {
  switch (state.phase) {
    case 'downloading':
      return ['desktopUpdate.downloading', { percent: state.percent ?? 0 }];
    case 'installing':
      return ['desktopUpdate.installing'];
    case 'checking':
      return ['desktopUpdate.checking'];
    case 'current':
      return ['desktopUpdate.current'];
    case 'error':
      return ['desktopUpdate.error', { error: state.error ?? '' }];
    case 'ready':
      return ['desktopUpdate.readyHint'];
    default:
      return ['desktopUpdate.hint'];
  }
}

function Notice({ driver }: { driver: UpdateDriver }) {
  const { t } = useTranslation();
  const state = useSyncExternalStore(driver.subscribe, driver.get);
  // The first screen is up: now the start-up check may run.
  useEffect(() => driver.dispatch({ kind: 'start' }), [driver]);
  if (!notice_visible(state)) return null;
  const { version, phase } = state;
  const title = phase === 'ready' ? t('desktopUpdate.ready', { version }) : version ? t('desktopUpdate.available', { version }) : t('desktopUpdate.title');
  const [text, values] = notice_text(state);
  const offered = version !== null && (phase === 'idle' || phase === 'ready');
  return (
    <Paper role="status" aria-label={title} className="update-notice" shadow="md" withBorder p="md" w={340}>
      <Stack gap="xs">
        <Group justify="space-between" wrap="nowrap" align="start">
          <Text fw={600}>{title}</Text>
          {phase !== 'downloading' && phase !== 'installing' && <CloseButton aria-label={t('desktopUpdate.later')} onClick={() => driver.dispatch({ kind: 'later' })} />}
        </Group>
        <Text size="sm">{t(text, values)}</Text>
        {phase === 'downloading' && <Progress value={state.percent ?? 0} aria-hidden />}
        {offered && state.notes && (
          <Text size="sm" c="dimmed" style={{ whiteSpace: 'pre-wrap' }}>
            {state.notes}
          </Text>
        )}
        {offered && (
          <Group justify="end">
            <Button size="xs" onClick={() => driver.dispatch({ kind: 'install' })}>
              {t(phase === 'ready' ? 'desktopUpdate.restart' : 'desktopUpdate.install')}
            </Button>
          </Group>
        )}
        {phase === 'error' && (
          <Group justify="end">
            <Button size="xs" variant="default" onClick={() => driver.dispatch({ kind: 'manual' })}>
              {t('desktopUpdate.check')}
            </Button>
          </Group>
        )}
      </Stack>
    </Paper>
  );
}

// The desktop program's update notice; nothing elsewhere.
export function UpdateNotice() {
  const driver = desktop_updates();
  return driver ? <Notice driver={driver} /> : null;
}
