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

export function LanguageSelect() {
  const { t } = useTranslation();
  const [prefs, change] = usePreferences();
  return (
    <label className="language-select">
      <span>{t('common.language')}</span>
      <select value={prefs.language} onChange={(event) => change({ language: event.target.value as Language })}>
        {LANGUAGES.map((language) => (
          <option key={language} value={language} lang={language}>
            {LANGUAGE_NAMES[language]}
          </option>
        ))}
      </select>
    </label>
  );
}
