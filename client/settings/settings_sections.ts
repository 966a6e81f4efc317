import { IconAdjustments, IconBook2, IconChess, IconCpu, IconDeviceDesktop, IconDownload, IconFileImport, IconPlugConnected, IconRefresh, IconTags, IconUserCircle, IconUserStar, type Icon } from '@tabler/icons-react';
import type { ComponentType } from 'react';
import { AccountPanel } from './account_panel';
import { BoardPanel } from './board_panel';
import { ComputerPanel } from './computer_panel';
import { ConnectionPanel } from './connection_panel';
import { EnginesPanel } from './engines_panel';
import { FollowedPlayersPanel } from './followed_players_panel';
import { GeneralPanel } from './general_panel';
import { RepertoireSettingsPanel } from './repertoire_panel';
import { TagsPanel } from './tags_panel';
import { UpdatesPanel } from './updates_panel';

export interface SettingsSection {
  // The address's `section`; also names the title `settings.sections.<id>`.
  id: string;
  icon: Icon;
  // null: named in the list, not built yet.
  panel: ComponentType | null;
  // Only the desktop program has this computer's data and updates.
  desktop_only?: boolean;
}

// The settings screen's sections in the order listed.
export const SETTINGS_SECTIONS: readonly SettingsSection[] = [
  { id: 'general', icon: IconAdjustments, panel: GeneralPanel },
  { id: 'board', icon: IconChess, panel: BoardPanel },
  { id: 'connection', icon: IconPlugConnected, panel: ConnectionPanel },
  { id: 'computer', icon: IconDeviceDesktop, panel: ComputerPanel, desktop_only: true },
  { id: 'tags', icon: IconTags, panel: TagsPanel },
  { id: 'account', icon: IconUserCircle, panel: AccountPanel },
  { id: 'updates', icon: IconDownload, panel: UpdatesPanel, desktop_only: true },
  { id: 'engines', icon: IconCpu, panel: EnginesPanel },
  { id: 'repertoire', icon: IconBook2, panel: RepertoireSettingsPanel },
  { id: 'players', icon: IconUserStar, panel: FollowedPlayersPanel },
  { id: 'sync', icon: IconRefresh, panel: null },
  { id: 'imports', icon: IconFileImport, panel: null },
];

// The sections this program shows.
export function shown_sections(in_desktop_shell: boolean, table: readonly SettingsSection[] = SETTINGS_SECTIONS): SettingsSection[] {
  return table.filter((section) => in_desktop_shell || !section.desktop_only);
}

// The section the address names; an unknown, missing or hidden name opens the first.
export function settings_section(name: string | null, sections: readonly SettingsSection[]): SettingsSection {
  return sections.find((section) => section.id === name) ?? sections[0]!;
}
