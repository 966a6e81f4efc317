import { fileURLToPath } from 'node:url';

// Everything the e2e run needs from the build, resolved from the client folder.
const client_dir = fileURLToPath(new URL('..', import.meta.url));
const repo_dir = fileURLToPath(new URL('../..', import.meta.url));

export const PATHS = {
  client_dist: `${client_dir}dist`,
  server_binary: `${repo_dir}build/server/quillmate-server`,
  schema: `${repo_dir}build/server/schema-full.sql`,
  // Debian's build; the harness never downloads a browser of its own.
  chromium: '/usr/bin/chromium',
} as const;
