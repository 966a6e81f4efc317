import { Button, Group, Paper, Stack, Switch, Text } from '@mantine/core';
import { IconCpu } from '@tabler/icons-react';
import { useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { slot_label, where_text } from '../engine/engine_labels';
import type { OptionValue, SearchLimit } from '../engine/engine_types';
import { probeWasmEngine } from '../engine/probe_wasm_engine';
import { useEngineCatalogue } from '../engine/use_engine_catalogue';
import { read_wasm_options } from '../engine/wasm_options_cache';
import { usePreferences } from '../preferences/preferences_context';
import { installed_engines_api } from '../endpoints/installed_engines';
import { EngineEditor } from './engine_editor';
import { InstalledEnginesSection, installed_engines_key, useInstalledEnginesRefresh } from './installed_engines_section';

// "Your engines": which ones boards offer, and each one's settings.
export function EnginesPanel() {
  const { t } = useTranslation();
  const [prefs, change] = usePreferences();
  const catalogue = useEngineCatalogue();
  const [open, setOpen] = useState<string | null>(null);

  // The browser engine is asked for its options once, when none are remembered.
  useEffect(() => {
    if (read_wasm_options(window.localStorage).length === 0) void probeWasmEngine();
  }, []);

  const show = (id: string, shown: boolean) =>
    change({ hiddenEngines: shown ? prefs.hiddenEngines.filter((hidden) => hidden !== id) : [...prefs.hiddenEngines.filter((hidden) => hidden !== id), id] });
  const tune = (id: string, values: Record<string, OptionValue>, limit: SearchLimit) => change({ engineTuning: { ...prefs.engineTuning, [id]: { values, limit } } });
  const installed = useQuery({ queryKey: installed_engines_key, queryFn: installed_engines_api.list });
  const refresh = useInstalledEnginesRefresh();
  // An engine of this computer keeps its settings with the link, on the local server.
  const save_linked = async (id: string, values: Record<string, OptionValue>, limit: SearchLimit) => {
    await installed_engines_api.change(id, { values });
    await installed_engines_api.change(id, { limit });
    refresh();
  };
  const act = (work: Promise<unknown>) => void work.then(refresh);

  return (
    <Stack gap="md">
      <Text fw={600}>{t('engine.yours')}</Text>
      <Text c="dimmed" size="sm">
        {t('engine.yoursHint')} {t('engine.activeHint')}
      </Text>
      {catalogue.map((engine) => {
        const name = slot_label(t, engine, null).split(' · ')[0]!;
        const editable = engine.kind !== 'external';
        const linked = engine.kind === 'local' ? installed.data?.engines.find((entry) => `local:${entry.id}` === engine.id) : undefined;
        return (
          <Paper key={engine.id} withBorder p="sm" aria-label={name} component="section">
            <Group justify="space-between" wrap="nowrap">
              <Group gap="xs" wrap="nowrap">
                <IconCpu size={18} color={engine.color} aria-hidden />
                <div>
                  <Text fw={600} style={{ color: engine.color }}>
                    {name}
                  </Text>
                  <Text size="xs" c="dimmed">
                    {where_text(t, engine)}
                  </Text>
                </div>
              </Group>
              <Group gap="sm" wrap="nowrap">
                <Switch
                  label={t('engine.showInGames', { name })}
                  checked={!prefs.hiddenEngines.includes(engine.id)}
                  onChange={(event) => show(engine.id, event.currentTarget.checked)}
                />
                <Button variant="default" size="compact-sm" aria-expanded={open === engine.id} onClick={() => setOpen(open === engine.id ? null : engine.id)}>
                  {open === engine.id ? t('common.close') : t('engine.settings')}
                </Button>
              </Group>
            </Group>
            {open === engine.id && (
              <Stack mt="sm">
                {linked && (
                  <>
                    <Text size="xs" c="dimmed">
                      {linked.path}
                    </Text>
                    <Switch
                      label={t('engine.share')}
                      description={t('engine.shareHint')}
                      checked={linked.shared}
                      onChange={(event) => act(installed_engines_api.change(linked.id, { shared: event.currentTarget.checked }))}
                    />
                  </>
                )}
                <EngineEditor
                  engine={engine}
                  read_only={!editable}
                  on_change={(values, limit) => (linked ? void save_linked(linked.id, values, limit) : tune(engine.id, values, limit))}
                />
                {linked && (
                  <Group>
                    <Button variant="default" color="red" size="compact-sm" onClick={() => act(installed_engines_api.unlink(linked.id))}>
                      {t('engine.unlink')}
                    </Button>
                  </Group>
                )}
              </Stack>
            )}
          </Paper>
        );
      })}
      <InstalledEnginesSection />
    </Stack>
  );
}
