// How a kept version is named: when it was taken, why, and how long it is.

const KIND_KEYS: Record<string, string> = {
  daily: 'history.kindDaily',
  before_delete: 'history.kindBeforeDelete',
  before_restore: 'history.kindBeforeRestore',
};

export const version_kind_key = (kind: string) => KIND_KEYS[kind] ?? 'history.kindDaily';

export const version_moves = (plies: number) => Math.ceil(plies / 2);

export const version_time = (at: string, language: string) => new Intl.DateTimeFormat(language, { dateStyle: 'medium', timeStyle: 'short' }).format(new Date(at));
