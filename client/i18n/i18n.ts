import i18n from 'i18next';
import { initReactI18next } from 'react-i18next';
import ca from './catalogue/ca.json';
import en from './catalogue/en.json';

const LANGUAGES = ['ca', 'es', 'en', 'ru', 'eu', 'pt', 'zh', 'ar'] as const;

// Catalan is the fallback for every text a language lacks.
void i18n.use(initReactI18next).init({
  resources: { ca: { translation: ca }, en: { translation: en } },
  lng: navigator.language,
  fallbackLng: 'ca',
  supportedLngs: LANGUAGES,
  nonExplicitSupportedLngs: true,
  load: 'languageOnly',
  interpolation: { escapeValue: false },
  initAsync: false,
});

export default i18n;
