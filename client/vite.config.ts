import { readFileSync } from 'node:fs';
import { defineConfig } from 'vitest/config';

// The build setting the C++ build reads too, so the client's default cloud and the desktop
// server's are one.
function build_setting(name: string): string {
  const text = readFileSync(new URL('../build_settings.env', import.meta.url), 'utf8');
  const line = text.split('\n').find((l) => l.startsWith(`${name}=`));
  return line?.slice(name.length + 1).trim() ?? '';
}

export default defineConfig({
  define: { 'import.meta.env.VITE_CLOUD_URL': JSON.stringify(build_setting('QM_CLOUD_URL')) },
  oxc: { jsx: { runtime: 'automatic' } },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    rolldownOptions: {
      // Libraries mark server-component boundaries with "use client"; meaningless in a browser-only bundle.
      onwarn(warning, warn) {
        if (warning.code !== 'MODULE_LEVEL_DIRECTIVE') warn(warning);
      },
    },
  },
  test: { environment: 'node' },
});
