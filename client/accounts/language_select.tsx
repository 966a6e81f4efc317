import { Select } from '@mantine/core';
import { IconLanguage } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { LANGUAGES, type Language } from '../preferences/preferences';
import { usePreferences } from '../preferences/preferences_context';

// Each language under its own name, so anyone can find theirs.
export const LANGUAGE_NAMES: Record<Language, string> = {
  ca: 'Català',
  es: 'Español',
  en: 'English',
  ru: 'Русский',
  eu: 'Euskara',
  pt: 'Português',
  zh: '中文',
  ar: 'العربية',
};

const OPTIONS = LANGUAGES.map((language) => ({ value: language, label: LANGUAGE_NAMES[language] }));

export function LanguageSelect() {
  const { t } = useTranslation();
  const [prefs, change] = usePreferences();
  return (
    <Select
      label={t('common.language')}
      data={OPTIONS}
      value={prefs.language}
      onChange={(language) => language && change({ language: language as Language })}
      allowDeselect={false}
      leftSection={<IconLanguage size={16} />}
      renderOption={({ option }) => <span lang={option.value}>{option.label}</span>}
      size="xs"
      w={180}
    />
  );
}
