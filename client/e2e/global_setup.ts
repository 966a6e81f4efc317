import { chmodSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import type { TestProject } from 'vitest/node';
import { free_ports } from './free_ports';
import { start_local_server } from './local_server';
import { PATHS } from './paths';

declare module 'vitest' {
  export interface ProvidedContext {
    base_url: string;
  }
}

const PREREQUISITES = [
  { path: join(PATHS.client_dist, 'index.html'), missing: 'the client is not built: run `npm run build` in client/ first' },
  { path: PATHS.server_binary, missing: 'the server is not built: run `cmake --build build --target quillmate-server schema_full`' },
  { path: PATHS.schema, missing: 'the schema is not built: run `cmake --build build --target quillmate-server schema_full`' },
  { path: PATHS.chromium, missing: 'Chromium is not installed: run tools/setup.sh (Debian package `chromium`)' },
];

// One server and one PostgreSQL cluster serve every e2e file of the run.
export default async function setup(project: TestProject): Promise<() => Promise<void>> {
  const missing = PREREQUISITES.filter((item) => !existsSync(item.path));
  if (missing.length > 0) throw new Error(`e2e cannot run:\n${missing.map((item) => `  ${item.path}: ${item.missing}`).join('\n')}`);

  // As root PostgreSQL runs as `postgres`, which must be able to walk into the cluster's folder.
  const temp_dir = mkdtempSync('/tmp/quillmate-e2e-');
  chmodSync(temp_dir, 0o755);
  const remove_temp = () => rmSync(temp_dir, { recursive: true, force: true });

  try {
    const [api_port = 0, pg_port = 0] = await free_ports(2);
    const server = await start_local_server({
      binary: PATHS.server_binary,
      schema: PATHS.schema,
      data_dir: join(temp_dir, 'pg'),
      client_dir: PATHS.client_dist,
      api_port,
      pg_port,
    });
    project.provide('base_url', server.base_url);
    return async () => {
      await server.stop();
      remove_temp();
    };
  } catch (error) {
    remove_temp();
    throw error;
  }
}
