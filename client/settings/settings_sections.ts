// The settings screen's sections in the order listed; those marked `soon` are named but not built yet.
export const SETTINGS_SECTIONS = [
  { id: 'appearance', soon: false },
  { id: 'board', soon: false },
  { id: 'account', soon: true },
  { id: 'sync', soon: true },
  { id: 'engines', soon: false },
  { id: 'tags', soon: false },
  { id: 'repertoire', soon: false },
  { id: 'players', soon: false },
  { id: 'imports', soon: true },
] as const;

export type SettingsSection = (typeof SETTINGS_SECTIONS)[number];

// The section the address names; an unknown or missing name opens the first.
export function settings_section(name: string | null): SettingsSection {
  return SETTINGS_SECTIONS.find((section) => section.id === name) ?? SETTINGS_SECTIONS[0];
}
