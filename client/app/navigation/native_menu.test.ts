import { describe, expect, it } from 'vitest';
import { menu_command, native_menu, STANDARD_LABELS } from './native_menu';
import type { NavSection } from './navigation_table';

const t = (key: string) => `«${key}»`;
const player = { isSystemAdmin: false, isCoach: false };

const TABLE: NavSection[] = [
  { id: 'home', title: 'nav.sections.home', icon: 'home', to: '/', blocks: [[{ label: 'nav.sections.home', to: '/' }]] },
  {
    id: 'coaching',
    title: 'nav.sections.coaching',
    icon: 'coaching',
    to: '/students',
    blocks: [
      [
        { label: 'screens.coach', to: '/coach', audience: 'coach' },
        { label: 'screens.students', to: '/students' },
      ],
      [
        { label: 'screens.groups', to: '/groups', soon: true },
        { label: 'screens.ideas', to: '/ideas' },
        { label: 'screens.assignments', to: '/assignments', heading: 'nav.sections.training' },
      ],
    ],
  },
  { id: 'admin', title: 'nav.sections.admin', icon: 'admin', to: '/admin', audience: 'admin', blocks: [[{ label: 'screens.admin', to: '/admin' }]] },
  { id: 'settings', title: 'nav.sections.settings', icon: 'settings', to: '/settings', application: true, blocks: [[{ label: 'screens.settings', to: '/settings' }]] },
];

describe('native_menu', () => {
  it('signed out: only the standard labels, help and the text-correction switch', () => {
    const menu = native_menu({ t, viewer: null, autocorrect: false, navigation: TABLE });
    expect(Object.keys(menu.labels)).toEqual([...STANDARD_LABELS]);
    expect(menu.labels.quit).toBe('«nativeMenu.quit»');
    expect(menu.app_items).toEqual([]);
    expect(menu.groups).toEqual([]);
    expect(menu.help_items.map((item) => item.id)).toEqual(['nav:/help', 'nav:/help/manual/shortcuts']);
    expect(menu.edit_items).toEqual([{ id: 'act:toggleAutocorrect', label: '«nativeMenu.autocorrect»', checked: false, sep: true }]);
  });

  it('an administrator gets the administration entry and menu; the settings section stays in the application menu', () => {
    const menu = native_menu({ t, viewer: { isSystemAdmin: true, isCoach: false }, autocorrect: true, navigation: TABLE });
    expect(menu.app_items).toEqual([
      { id: 'nav:/settings', label: '«nativeMenu.settings»', accel: 'CmdOrCtrl+,' },
      { id: 'nav:/settings?section=account', label: '«nav.menu.account»' },
      { id: 'nav:/admin', label: '«nav.menu.admin»' },
      { id: 'act:logout', label: '«nav.logout»', sep: true },
    ]);
    expect(menu.groups.map((group) => group.label)).toEqual(['«nav.sections.home»', '«nav.sections.coaching»', '«nav.sections.admin»']);
    expect(native_menu({ t, viewer: player, autocorrect: true, navigation: TABLE }).app_items.map((item) => item.id)).not.toContain('nav:/admin');
  });

  it('a coach sees coach-only entries; soon entries are left out and blocks and sub-sections start after a separator', () => {
    const coaching = (viewer: typeof player) => native_menu({ t, viewer, autocorrect: true, navigation: TABLE }).groups.find((group) => group.label === '«nav.sections.coaching»')!.items;
    expect(coaching({ isSystemAdmin: false, isCoach: true })).toEqual([
      { id: 'nav:/coach', label: '«screens.coach»' },
      { id: 'nav:/students', label: '«screens.students»' },
      { id: 'nav:/ideas', label: '«screens.ideas»', sep: true },
      { id: 'nav:/assignments', label: '«screens.assignments»', sep: true },
    ]);
    expect(coaching(player).map((item) => item.id)).toEqual(['nav:/students', 'nav:/ideas', 'nav:/assignments']);
  });

  it('the real table offers no screen that is still a placeholder', () => {
    const ids = native_menu({ t, viewer: { isSystemAdmin: true, isCoach: true }, autocorrect: true }).groups.flatMap((group) => group.items.map((item) => item.id));
    expect(ids).toContain('nav:/tables');
    expect(ids).toContain('nav:/play');
    expect(ids).not.toContain('nav:/directe');
    expect(ids).not.toContain('nav:/settings');
  });
});

describe('menu_command', () => {
  it.each([
    ['nav:/collections', { kind: 'navigate', to: '/collections' }],
    ['nav:/settings?section=account', { kind: 'navigate', to: '/settings?section=account' }],
    ['act:logout', { kind: 'logout' }],
    ['act:toggleAutocorrect', { kind: 'toggle_autocorrect' }],
    ['act:format', null],
    ['nav:https://example.org', null],
    [42, null],
  ])('%j → %j', (id, command) => {
    expect(menu_command(id)).toEqual(command);
  });
});
