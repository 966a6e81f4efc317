import { local_active, type BackendState } from '../platform/backend_state';

// Where a game's public link lives. "here": the server this page talks to makes the link and serves
// it; "cloud": the desktop keeps its games in its own database, which nobody else can reach, so the
// game's cloud copy is shared; "needs_cloud": a desktop without a cloud address or cloud sign-in.
export type SharePlace = { kind: 'here'; base: string } | { kind: 'cloud'; base: string } | { kind: 'needs_cloud' };

// `origin` is the page's own address: right in a browser, "quillmate://app" in the desktop shell.
export function share_place(state: BackendState, origin: string): SharePlace {
  if (!state.in_desktop_shell) return { kind: 'here', base: state.cloud_base || origin };
  if (!state.cloud_base) return { kind: 'needs_cloud' };
  if (!local_active(state)) return { kind: 'here', base: state.cloud_base };
  return state.cloud_token ? { kind: 'cloud', base: state.cloud_base } : { kind: 'needs_cloud' };
}

export const shared_link = (base: string, token: string) => `${base.replace(/\/+$/, '')}/shared/${token}`;
