import { DirectionProvider, MantineProvider, useDirection } from '@mantine/core';
import { Notifications } from '@mantine/notifications';
import { useEffect, useMemo, type ReactNode } from 'react';
import { FIGURINE_FONTS } from '../../chess/figurine_sets';
import i18n from '../../i18n/i18n';
import { text_direction } from '../../i18n/detect_language';
import { usePreferences } from '../../preferences/preferences_context';
import { app_theme } from './mantine_theme';
import { useColorScheme } from './use_color_scheme';

// Arabic mirrors the components along with the page.
function FollowDirection() {
  const { setDirection } = useDirection();
  useEffect(() => {
    const follow = (language: string) => setDirection(text_direction(language));
    follow(i18n.language);
    i18n.on('languageChanged', follow);
    return () => i18n.off('languageChanged', follow);
  }, [setDirection]);
  return null;
}

// Moves written with figurines take the chosen set's typeface wherever they are shown.
function useFigurineFont(font: string | null) {
  useEffect(() => {
    const root = document.documentElement.style;
    if (font) root.setProperty('--figurine-font', font);
    else root.removeProperty('--figurine-font');
  }, [font]);
}

// Components take their colours, scheme and direction from the user's preferences.
export function AppThemeProvider({ children }: { children: ReactNode }) {
  const [prefs] = usePreferences();
  const scheme = useColorScheme(prefs.theme);
  const theme = useMemo(() => app_theme(prefs.colorPalette), [prefs.colorPalette]);
  useFigurineFont(prefs.notation === 'figurine' ? FIGURINE_FONTS[prefs.figurineSet] : null);
  return (
    <DirectionProvider initialDirection={text_direction(i18n.language)} detectDirection={false}>
      <FollowDirection />
      <MantineProvider theme={theme} forceColorScheme={scheme}>
        <Notifications position="bottom-right" limit={4} />
        {children}
      </MantineProvider>
    </DirectionProvider>
  );
}
