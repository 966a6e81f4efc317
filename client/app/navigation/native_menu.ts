import { visible_navigation, type NavSection, type Viewer } from './navigation_table';

export interface NativeMenuItem {
  id: string;
  label: string;
  accel?: string;
  sep?: boolean;
  checked?: boolean;
}

export interface NativeMenuGroup {
  label: string;
  items: NativeMenuItem[];
}

export interface NativeMenu {
  labels: Record<string, string>;
  app_items: NativeMenuItem[];
  groups: NativeMenuGroup[];
  help_items: NativeMenuItem[];
  edit_items: NativeMenuItem[];
}

// The standard entries the shell names in the user's language.
export const STANDARD_LABELS = [
  'about', 'services', 'hide', 'hideOthers', 'showAll', 'quit', 'edit', 'undo', 'redo', 'cut',
  'copy', 'paste', 'selectAll', 'view', 'fullscreen', 'window', 'minimize', 'zoom', 'close', 'help',
] as const;

export interface MenuInput {
  t: (key: string) => string;
  // null when nobody is signed in.
  viewer: Viewer | null;
  autocorrect: boolean;
  navigation?: readonly NavSection[];
}

// One menu per section the user sees; entries not built yet are left out, and every later block
// and titled sub-section starts after a separator.
function groups(t: MenuInput['t'], viewer: Viewer, navigation?: readonly NavSection[]): NativeMenuGroup[] {
  return visible_navigation(viewer, navigation)
    .filter((section) => !section.application)
    .map((section) => ({
      label: t(section.title),
      items: section.blocks.flatMap((block, index) =>
        block
          .filter((entry) => entry.to && !entry.soon)
          .map((entry, position) => ({
            id: `nav:${entry.to}`,
            label: t(entry.label),
            ...((index > 0 && position === 0) || entry.heading ? { sep: true } : {}),
          })),
      ),
    }))
    .filter((group) => group.items.length > 0);
}

export function native_menu({ t, viewer, autocorrect, navigation }: MenuInput): NativeMenu {
  const app_items: NativeMenuItem[] = viewer
    ? [
        { id: 'nav:/settings', label: t('nativeMenu.settings'), accel: 'CmdOrCtrl+,' },
        { id: 'nav:/settings?section=account', label: t('nav.menu.account') },
        ...(viewer.isSystemAdmin ? [{ id: 'nav:/admin', label: t('nav.menu.admin') }] : []),
        { id: 'act:logout', label: t('nav.logout'), sep: true },
      ]
    : [];
  return {
    labels: Object.fromEntries(STANDARD_LABELS.map((key) => [key, t(`nativeMenu.${key}`)])),
    app_items,
    groups: viewer ? groups(t, viewer, navigation) : [],
    help_items: [
      { id: 'nav:/help', label: t('nativeMenu.helpCenter') },
      { id: 'nav:/help/manual/shortcuts', label: t('nav.menu.shortcuts_t') },
    ],
    edit_items: [{ id: 'act:toggleAutocorrect', label: t('nativeMenu.autocorrect'), checked: autocorrect, sep: true }],
  };
}

export type MenuCommand = { kind: 'navigate'; to: string } | { kind: 'logout' } | { kind: 'toggle_autocorrect' };

// What a chosen entry asks for; anything else the shell might pass on is ignored.
export function menu_command(id: unknown): MenuCommand | null {
  if (typeof id !== 'string') return null;
  if (id.startsWith('nav:/')) return { kind: 'navigate', to: id.slice(4) };
  if (id === 'act:logout') return { kind: 'logout' };
  if (id === 'act:toggleAutocorrect') return { kind: 'toggle_autocorrect' };
  return null;
}
