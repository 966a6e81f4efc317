import { useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { shell } from '../../platform/desktop_shell';
import { usePreferences } from '../../preferences/preferences_context';
import { useSession } from '../../session/session_context';
import { menu_command, native_menu } from '../navigation/native_menu';

// Windows draws its own title strip and shows no native menu.
const menu_shell = () => (navigator.userAgent.includes('Windows') ? null : shell());

// Describes the native menu to the desktop shell and carries out what the user picks in it.
export function NativeMenuBridge() {
  const bridge = menu_shell();
  return bridge ? <MenuBridge bridge={bridge} /> : null;
}

function MenuBridge({ bridge }: { bridge: NonNullable<ReturnType<typeof shell>> }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { user, store } = useSession();
  const [prefs, change] = usePreferences();
  const viewer = user ? { isSystemAdmin: user.isSystemAdmin, isCoach: prefs.isCoach } : null;
  // Sent again only when its text changes, a new language included.
  const text = JSON.stringify(native_menu({ t, viewer, autocorrect: prefs.textAutocorrect }));
  useEffect(() => {
    bridge.invoke('set_native_menu', { spec: JSON.parse(text) as unknown }).catch((error: unknown) => console.error('menú natiu:', error));
  }, [bridge, text]);

  // The latest state, for choices that arrive later.
  const latest = useRef({ autocorrect: prefs.textAutocorrect, change, store, navigate });
  latest.current = { autocorrect: prefs.textAutocorrect, change, store, navigate };
  useEffect(
    () =>
      bridge.listen('native-menu', (payload) => {
        const command = menu_command(payload);
        const now = latest.current;
        if (command?.kind === 'navigate') void now.navigate(command.to);
        else if (command?.kind === 'logout') {
          now.store.logout();
          void now.navigate('/login');
        } else if (command?.kind === 'toggle_autocorrect') now.change({ textAutocorrect: !now.autocorrect });
      }),
    [bridge],
  );
  return null;
}
