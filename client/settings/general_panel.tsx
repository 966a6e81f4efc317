import { ColorSwatch, Input, SegmentedControl, Select, Stack, Switch, Text, useComputedColorScheme } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { LANGUAGE_NAMES } from '../accounts/language_select';
import { PALETTES, type PaletteName } from '../page/palettes';
import { LANGUAGES, THEMES, type Language, type Theme } from '../preferences/preferences';
import { usePreferences } from '../preferences/preferences_context';
import { ChoiceGrid } from './choice_grid';

const THEME_LABELS: Record<Theme, string> = { light: 'nav.themeLight', dark: 'nav.themeDark', system: 'nav.themeSystem' };

// The interface language, light or dark, the accent colour and whether text fields correct what is typed.
export function GeneralPanel() {
  const { t } = useTranslation();
  const [prefs, change] = usePreferences();
  // Each swatch shows its accent as the current theme draws it.
  const scheme = useComputedColorScheme('light');
  return (
    <Stack gap="lg">
      <Text c="dimmed" size="sm">
        {t('settings.hints.general')}
      </Text>
      <Input.Wrapper label={t('nav.theme')}>
        <div>
          <SegmentedControl
            value={prefs.theme}
            onChange={(theme) => change({ theme: theme as Theme })}
            data={THEMES.map((theme) => ({ value: theme, label: t(THEME_LABELS[theme]) }))}
          />
        </div>
      </Input.Wrapper>
      <ChoiceGrid
        label={t('settings.palette')}
        value={prefs.colorPalette}
        on_change={(colorPalette) => change({ colorPalette })}
        choices={(Object.keys(PALETTES) as PaletteName[]).map((palette) => ({
          value: palette,
          label: t(`settings.palettes.${palette}`),
          preview: <ColorSwatch component="span" color={`rgb(${PALETTES[palette][scheme]})`} radius="sm" w="100%" h={36} withShadow={false} />,
        }))}
      />
      <Select
        label={t('common.language')}
        maw={280}
        allowDeselect={false}
        value={prefs.language}
        onChange={(language) => language && change({ language: language as Language })}
        data={LANGUAGES.map((language) => ({ value: language, label: LANGUAGE_NAMES[language] }))}
      />
      <Switch
        label={t('settings.textAutocorrect')}
        description={t('settings.textAutocorrectHint')}
        checked={prefs.textAutocorrect}
        onChange={(event) => change({ textAutocorrect: event.currentTarget.checked })}
      />
    </Stack>
  );
}
