import type { Category, Goal, PracticePosition } from './practice_catalogue';
import type { PracticeView } from './practice_settings';

export interface ThemeText {
  title: string;
  hint: string;
}

export type ThemeTexts = Record<string, ThemeText>;

const OWN_TEXTS = ['es', 'en', 'ru', 'eu', 'pt', 'zh', 'ar'];

// The texts file a UI language reads: its own, or Catalan.
export function texts_language(ui_language: string): string {
  const primary = ui_language.toLowerCase().split(/[-_]/)[0] ?? '';
  return OWN_TEXTS.includes(primary) ? primary : 'ca';
}

export function theme_text(texts: ThemeTexts, theme: string): ThemeText {
  return texts[theme] ?? { title: theme, hint: '' };
}

// Accents and case do not count when searching.
export const fold = (text: string): string => text.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase().trim();

export interface ListedTheme {
  theme: string;
  category: Category;
  total: number;
  shown: PracticePosition[];
}

export function list_themes(positions: PracticePosition[], texts: ThemeTexts, view: PracticeView, search: string): ListedTheme[] {
  const wanted = fold(search);
  const themes = new Map<string, ListedTheme>();
  for (const position of positions) {
    let theme = themes.get(position.theme);
    if (!theme) themes.set(position.theme, (theme = { theme: position.theme, category: position.category, total: 0, shown: [] }));
    theme.total += 1;
    if (view.level === 0 || position.level === view.level) theme.shown.push(position);
  }
  return [...themes.values()].filter((theme) => {
    if (theme.shown.length === 0 || (view.cat !== 'all' && theme.category !== view.cat)) return false;
    const text = theme_text(texts, theme.theme);
    return wanted === '' || fold(text.title).includes(wanted) || fold(text.hint).includes(wanted);
  });
}

// A card marks its goal when it is not the one the theme's first shown position sets.
export const goal_stands_out = (theme: ListedTheme, goal: Goal): boolean => theme.shown[0]?.goal !== goal;
