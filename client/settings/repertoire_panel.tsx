import { Chip, Group, Input, NumberInput, Stack, Switch, Text, Tooltip } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { GAME_TYPES, type GameType, type Preferences } from '../preferences/preferences';
import { usePreferences } from '../preferences/preferences_context';
import { toggle_time_control } from './time_control_choice';

type NumberKey = 'repMoveDepth' | 'repTaskMinElo' | 'repTaskDeviationMaxMove' | 'modelTrainMaxMove';
type TypesKey = 'repTaskGameTypes' | 'repTaskDeviationGameTypes';

const type_label = (type: GameType) => (type === 'unknown' ? 'prefs.repTaskTypeUnknown' : `gameHeader.speed_${type}`);

// How deep the repertoire is searched, which imported games make tasks, how far model games are trained.
export function RepertoireSettingsPanel() {
  const { t } = useTranslation();
  const [prefs, change] = usePreferences();
  // The saved record clamps each number to its range; an emptied field changes nothing.
  const number = (key: NumberKey, label: string, min: number, max: number, step = 1, hint?: string) => (
    <NumberInput
      label={label}
      description={hint}
      value={prefs[key]}
      min={min}
      max={max}
      step={step}
      allowDecimal={false}
      onChange={(value) => typeof value === 'number' && change({ [key]: value } as Partial<Preferences>)}
      w={280}
    />
  );
  const types = (key: TypesKey, label: string) => {
    const list = prefs[key];
    return (
      <Input.Wrapper label={label}>
        <Group gap="xs" mt={4}>
          {GAME_TYPES.map((type) => {
            const last = list.length === 1 && list[0] === type;
            const chip = (
              <Chip key={type} size="sm" checked={list.includes(type)} onChange={() => change({ [key]: toggle_time_control(list, type) })}>
                {t(type_label(type))}
              </Chip>
            );
            return last ? (
              <Tooltip key={type} label={t('prefs.repTaskTypesLast')}>
                <div>{chip}</div>
              </Tooltip>
            ) : (
              chip
            );
          })}
        </Group>
      </Input.Wrapper>
    );
  };
  const toggle = (key: 'repTaskMyColorOnly' | 'repTaskReviewImport' | 'repTaskDeviationMine' | 'repTaskDeviationTheirs', label: string, extra: { disabled?: boolean; hint?: string } = {}) => (
    <Switch label={label} description={extra.hint} disabled={extra.disabled} checked={prefs[key]} onChange={(event) => change({ [key]: event.currentTarget.checked })} />
  );

  return (
    <Stack gap="lg">
      <Text c="dimmed" size="sm">
        {t('settings.hints.repertoire')}
      </Text>
      {number('repMoveDepth', t('prefs.repMoveDepth'), 1, 50, 1, t('prefs.repMoveDepthHint'))}
      {toggle('repTaskReviewImport', t('prefs.repTaskReviewImport'))}
      {number('repTaskMinElo', t('prefs.repTaskMinElo'), 0, 4000, 50, t('prefs.repTaskMinEloHint'))}
      {toggle('repTaskMyColorOnly', t('prefs.repTaskMyColorOnly'), prefs.repTaskMinElo === 0 ? { disabled: true, hint: t('prefs.repTaskMyColorOnlyHint') } : {})}
      {types('repTaskGameTypes', t('prefs.repTaskGameTypes'))}
      {toggle('repTaskDeviationMine', t('prefs.repTaskDeviationMine'))}
      {toggle('repTaskDeviationTheirs', t('prefs.repTaskDeviationTheirs'))}
      {number('repTaskDeviationMaxMove', t('prefs.repTaskDeviationMaxMove'), 0, 60, 1, t('prefs.repTaskDeviationMaxMoveHint'))}
      {types('repTaskDeviationGameTypes', t('prefs.repTaskDeviationGameTypes'))}
      {number('modelTrainMaxMove', t('prefs.modelTrainMaxMove'), 0, 200, 1, t('prefs.modelTrainMaxMoveHint'))}
    </Stack>
  );
}
