import {
  IconBooks,
  IconChess,
  IconChessKnight,
  IconHome,
  IconSchool,
  IconSettings,
  IconShieldLock,
  IconTarget,
  IconUsers,
  IconChalkboard,
  type Icon,
} from '@tabler/icons-react';

// Icons of the navigation table's sections, by the names the table gives them.
export const SECTION_ICONS: Record<string, Icon> = {
  home: IconHome,
  training: IconTarget,
  collections: IconBooks,
  analysis: IconChess,
  players: IconUsers,
  play: IconChessKnight,
  coaching: IconChalkboard,
  admin: IconShieldLock,
  settings: IconSettings,
  help: IconSchool,
};
