import i18n from 'i18next';
import { initReactI18next } from 'react-i18next';
import { LANGUAGES } from '../preferences/preferences';
import { detect_language, LANGUAGE_KEY, text_direction } from './detect_language';

// One catalogue per language, fetched when the language is first wanted, so the first script
// carries none of them.
const catalogues = import.meta.glob<{ default: object }>('./catalogue/*.json');

async function load_catalogue(language: string): Promise<void> {
  if (i18n.hasResourceBundle(language, 'translation')) return;
  const load = catalogues[`./catalogue/${language}.json`];
  if (load) i18n.addResourceBundle(language, 'translation', (await load()).default);
}

function follow_document(language: string): void {
  document.documentElement.lang = language;
  document.documentElement.dir = text_direction(language);
}

const detected = detect_language(localStorage.getItem(LANGUAGE_KEY), navigator.languages ?? [navigator.language]);
localStorage.setItem(LANGUAGE_KEY, detected);

// Catalan is the fallback for every text a language lacks.
void i18n.use(initReactI18next).init({
  resources: {},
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

// Resolves once the stored language and the fallback can be drawn.
export const i18n_ready: Promise<unknown> = Promise.all([load_catalogue('ca'), load_catalogue(detected)]).then(() => i18n.changeLanguage(detected));

// Switches only when the language's texts are there, so no screen flashes keys.
export async function switch_language(language: string): Promise<void> {
  await i18n_ready;
  await load_catalogue(language);
  await i18n.changeLanguage(language);
}

export default i18n;
