import i18n from 'i18next';
import { initReactI18next } from 'react-i18next';
import { LANGUAGES } from '../preferences/preferences';
import ar from './catalogue/ar.json';
import ca from './catalogue/ca.json';
import en from './catalogue/en.json';
import es from './catalogue/es.json';
import eu from './catalogue/eu.json';
import pt from './catalogue/pt.json';
import ru from './catalogue/ru.json';
import zh from './catalogue/zh.json';
import { detect_language, LANGUAGE_KEY, text_direction } from './detect_language';

const catalogues = { ca, es, en, ru, eu, pt, zh, ar };

function follow_document(language: string): void {
  document.documentElement.lang = language;
  document.documentElement.dir = text_direction(language);
}

const detected = detect_language(localStorage.getItem(LANGUAGE_KEY), navigator.languages ?? [navigator.language]);
localStorage.setItem(LANGUAGE_KEY, detected);

// Catalan is the fallback for every text a language lacks.
void i18n.use(initReactI18next).init({
  resources: Object.fromEntries(Object.entries(catalogues).map(([language, translation]) => [language, { translation }])),
  lng: detected,
  fallbackLng: 'ca',
  supportedLngs: LANGUAGES,
  interpolation: { escapeValue: false },
  initAsync: false,
});
follow_document(detected);

i18n.on('languageChanged', (language) => {
  localStorage.setItem(LANGUAGE_KEY, language);
  follow_document(language);
});

export default i18n;
