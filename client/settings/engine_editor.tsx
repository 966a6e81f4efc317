import { Button, Group, NumberInput, Select, Stack, Switch, Text, TextInput } from '@mantine/core';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { editable_options, limit_of_kind, shown_value } from '../engine/editable_options';
import type { EngineDescriptor, EngineOption, OptionValue, SearchLimit } from '../engine/engine_types';

const SHOWN_FIRST = 4;
const LIMIT_KINDS: SearchLimit['kind'][] = ['infinite', 'depth', 'movetime', 'nodes'];

interface Props {
  engine: EngineDescriptor;
  read_only: boolean;
  on_change: (values: Record<string, OptionValue>, limit: SearchLimit) => void;
}

function OptionField({ option, value, disabled, on_change }: { option: EngineOption; value: OptionValue; disabled: boolean; on_change: (value: OptionValue) => void }) {
  const { t, i18n } = useTranslation();
  const key = `engine.opt.${option.name.replace(/\s+/g, '')}`;
  const label = i18n.exists(key) ? t(key) : option.name;
  if (option.type === 'check') return <Switch label={label} checked={value === true || value === 'true'} disabled={disabled} onChange={(event) => on_change(event.currentTarget.checked)} />;
  if (option.type === 'combo')
    return <Select label={label} data={option.vars ?? []} value={String(value)} disabled={disabled} allowDeselect={false} onChange={(choice) => choice !== null && on_change(choice)} />;
  if (option.type === 'spin')
    return (
      <NumberInput
        label={label}
        value={Number(value)}
        min={option.min}
        max={option.max}
        disabled={disabled}
        description={option.max !== undefined ? `${option.min ?? ''}–${option.max}` : undefined}
        onChange={(number) => typeof number === 'number' && on_change(number)}
      />
    );
  return <TextInput label={label} value={String(value)} disabled={disabled} onChange={(event) => on_change(event.currentTarget.value)} />;
}

// One engine's options and how long it thinks.
export function EngineEditor({ engine, read_only, on_change }: Props) {
  const { t } = useTranslation();
  const [all, setAll] = useState(false);
  const options = editable_options(engine.options, engine.kind);
  const shown = all ? options : options.slice(0, SHOWN_FIRST);
  const limit = engine.limit;
  return (
    <Stack gap="sm" data-testid={`engine-editor-${engine.id}`}>
      {engine.kind === 'external' && (
        <Text size="sm" c="dimmed">
          {t('engine.externalReadOnly', { host: engine.host ?? '' })}
        </Text>
      )}
      {options.length === 0 && (
        <Text size="sm" c="dimmed">
          {t('engine.noOptions')}
        </Text>
      )}
      {shown.map((option) => (
        <OptionField
          key={option.name}
          option={option}
          value={shown_value(option, engine.values)}
          disabled={read_only}
          on_change={(value) => on_change({ ...engine.values, [option.name]: value }, limit)}
        />
      ))}
      {options.length > SHOWN_FIRST && (
        <Group>
          <Button variant="subtle" size="compact-sm" onClick={() => setAll((now) => !now)}>
            {all ? t('engine.fewerOptions') : t('engine.moreOptions', { count: options.length - SHOWN_FIRST })}
          </Button>
        </Group>
      )}
      <Group align="flex-end">
        <Select
          label={t('engine.limit')}
          data={LIMIT_KINDS.map((kind) => ({ value: kind, label: t(`engine.limit_${kind}`) }))}
          value={limit.kind}
          disabled={read_only}
          allowDeselect={false}
          onChange={(kind) => kind && on_change(engine.values, limit_of_kind(kind as SearchLimit['kind']))}
        />
        {limit.kind !== 'infinite' && (
          <NumberInput
            aria-label={t(`engine.limit_${limit.kind}`)}
            min={1}
            value={limit.value}
            disabled={read_only}
            onChange={(value) => typeof value === 'number' && value >= 1 && on_change(engine.values, { kind: limit.kind, value: Math.round(value) })}
          />
        )}
      </Group>
    </Stack>
  );
}
