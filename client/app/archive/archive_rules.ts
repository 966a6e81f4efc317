export type ArchiveKind = 'tolvek' | 'cloud';

// How an archive address opens: a game the user may edit goes to the editor, any other is read here.
export type ArchiveOpening = { kind: 'not_found' } | { kind: 'edit'; to: string } | { kind: 'read' };

export function archive_opening(kind: ArchiveKind, gid: string, role: string | null, local_active: boolean): ArchiveOpening {
  if (!/^\d+$/.test(gid)) return { kind: 'not_found' };
  if (kind === 'tolvek' || (role !== 'editor' && role !== 'admin')) return { kind: 'read' };
  // Beside a local server a cloud game keeps its prefix; in a browser the cloud is the server itself.
  return { kind: 'edit', to: `/games/${local_active ? 'online:' : ''}${gid}` };
}
