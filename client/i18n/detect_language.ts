import { LANGUAGES, type Language } from '../preferences/preferences';

// The loading screen in index.html reads the same key before any script is loaded.
export const LANGUAGE_KEY = 'qmLanguage';

export function base_language(tag: string): string {
  return tag.slice(0, 2).toLowerCase();
}

export function supported(tag: string | null | undefined): Language | null {
  if (!tag) return null;
  const base = base_language(tag);
  return (LANGUAGES as readonly string[]).includes(base) ? (base as Language) : null;
}

// The stored choice first, then the browser's languages in order; Catalan when none is ours.
export function detect_language(stored: string | null, browser: readonly string[]): Language {
  for (const tag of [stored, ...browser]) {
    const language = supported(tag);
    if (language) return language;
  }
  return 'ca';
}

export function text_direction(language: string): 'rtl' | 'ltr' {
  return base_language(language) === 'ar' ? 'rtl' : 'ltr';
}
