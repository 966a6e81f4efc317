import type { PlatformEnvironment } from './backend_state';
import { in_desktop_shell } from './desktop_shell';
import { normalise_server_url } from './server_url';

// What this page runs in, fixed for its lifetime.
export const environment: PlatformEnvironment = {
  in_desktop_shell: in_desktop_shell(),
  default_cloud_url: normalise_server_url(import.meta.env.VITE_CLOUD_URL ?? '') ?? '',
};
