// The program's sections, read by the navigation rail and the native menu alike.

export type Audience = 'everyone' | 'coach' | 'admin';

export interface NavEntry {
  label: string;
  to: string;
  // The screen is not built yet: shown, marked, never offered as a menu command.
  soon?: boolean;
  audience?: Audience;
  // Opens a titled sub-section of its block.
  heading?: string;
}

export interface NavSection {
  id: string;
  title: string;
  icon: string;
  to: string;
  audience?: Audience;
  blocks: NavEntry[][];
  // Paths of screens reached from the section rather than listed in it.
  also?: string[];
  // The program's own section: the native menu has it under the application's name, not as a menu.
  application?: boolean;
}

export const NAVIGATION: readonly NavSection[] = [
  { id: 'home', title: 'nav.sections.home', icon: 'home', to: '/', blocks: [[{ label: 'nav.sections.home', to: '/' }]] },
  {
    id: 'training',
    title: 'nav.sections.training',
    icon: 'training',
    to: '/training',
    blocks: [
      [
        { label: 'screens.training', to: '/training', soon: true },
        { label: 'screens.trainingZones', to: '/training/zones' },
        { label: 'screens.trainingGoals', to: '/training/goals', soon: true },
        { label: 'screens.trainingPacks', to: '/training/packs', soon: true },
      ],
      [
        { label: 'screens.repertoire', to: '/repertoire' },
        { label: 'screens.review', to: '/review' },
      ],
    ],
  },
  {
    id: 'collections',
    title: 'nav.sections.collections',
    icon: 'collections',
    to: '/collections',
    also: ['/games'],
    blocks: [
      [
        { label: 'screens.home', to: '/collections' },
        { label: 'screens.open', to: '/open' },
        { label: 'screens.search', to: '/search' },
      ],
    ],
  },
  { id: 'analysis', title: 'nav.sections.analysis', icon: 'analysis', to: '/tables', blocks: [[{ label: 'screens.tables', to: '/tables' }]] },
  {
    id: 'players',
    title: 'nav.sections.players',
    icon: 'players',
    to: '/players',
    blocks: [
      [
        { label: 'screens.players', to: '/players' },
        { label: 'screens.preparation', to: '/preparation' },
      ],
    ],
  },
  {
    id: 'play',
    title: 'nav.sections.play',
    icon: 'play',
    to: '/play',
    blocks: [
      [
        { label: 'practice.menu', to: '/play' },
        { label: 'screens.directe', to: '/directe', soon: true },
      ],
    ],
  },
  {
    id: 'coaching',
    title: 'nav.sections.coaching',
    icon: 'coaching',
    to: '/students',
    blocks: [
      [
        { label: 'screens.coach', to: '/coach', soon: true, audience: 'coach' },
        { label: 'screens.students', to: '/students', soon: true },
        { label: 'screens.assignments', to: '/assignments', soon: true },
      ],
      [
        { label: 'screens.groups', to: '/groups', soon: true },
        { label: 'screens.ideas', to: '/ideas', soon: true },
      ],
    ],
  },
  {
    id: 'admin',
    title: 'nav.sections.admin',
    icon: 'admin',
    to: '/admin',
    audience: 'admin',
    blocks: [
      [
        { label: 'screens.admin', to: '/admin', soon: true },
        { label: 'screens.adminUsers', to: '/admin/users', soon: true },
        { label: 'screens.adminCollections', to: '/admin/collections', soon: true },
      ],
    ],
  },
  { id: 'settings', title: 'nav.sections.settings', icon: 'settings', to: '/settings', application: true, blocks: [[{ label: 'screens.settings', to: '/settings' }]] },
];

export interface Viewer {
  isSystemAdmin: boolean;
  isCoach: boolean;
}

const sees = (viewer: Viewer, audience: Audience = 'everyone') =>
  audience === 'everyone' || (audience === 'admin' ? viewer.isSystemAdmin : viewer.isCoach);

// The sections and entries this user may see, blocks left empty dropped.
export function visible_navigation(viewer: Viewer, table: readonly NavSection[] = NAVIGATION): NavSection[] {
  return table
    .filter((section) => sees(viewer, section.audience))
    .map((section) => ({ ...section, blocks: section.blocks.map((block) => block.filter((entry) => sees(viewer, entry.audience))).filter((block) => block.length > 0) }))
    .filter((section) => section.blocks.length > 0);
}

// The section a path belongs to: the one with the longest entry that prefixes it.
export function section_of(path: string, sections: readonly NavSection[]): string | undefined {
  let best: { id: string; length: number } | undefined;
  for (const section of sections)
    for (const entry of [{ to: section.to }, ...(section.also ?? []).map((to) => ({ to })), ...section.blocks.flat()]) {
      const matches = entry.to === '/' ? path === '/' : path === entry.to || path.startsWith(`${entry.to}/`);
      if (matches && (!best || entry.to.length > best.length)) best = { id: section.id, length: entry.to.length };
    }
  return best?.id;
}
