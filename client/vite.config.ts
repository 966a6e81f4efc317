import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';
import { engine_files } from './engine_files.ts';

// The build setting the C++ build reads too, so the client's default cloud and the desktop
// server's are one.
function build_setting(name: string): string {
  const text = readFileSync(new URL('../build_settings.env', import.meta.url), 'utf8');
  const line = text.split('\n').find((l) => l.startsWith(`${name}=`));
  return line?.slice(name.length + 1).trim() ?? '';
}

interface Chunk {
  type: 'chunk';
  code: string;
  isEntry: boolean;
  imports: string[];
  dynamicImports: string[];
  facadeModuleId: string | null;
}

// What the first screen waits for: the entry chunk with everything it imports statically, the
// home screen's chunk and the English and Catalan catalogues (the fallback is always loaded).
const EAGER = [/\/home\/home_screen\.tsx$/, /\/catalogue\/(ca|en)\.json$/];

function initial_script_size(): Plugin {
  return {
    name: 'initial-script-size',
    apply: 'build',
    generateBundle(_options, bundle) {
      const chunks = new Map(Object.entries(bundle).filter((entry): entry is [string, Chunk & (typeof bundle)[string]] => entry[1].type === 'chunk'));
      const wanted = new Set<string>();
      const take = (name: string) => {
        if (wanted.has(name) || !chunks.has(name)) return;
        wanted.add(name);
        chunks.get(name)!.imports.forEach(take);
      };
      for (const [name, chunk] of chunks) if (chunk.isEntry || EAGER.some((pattern) => pattern.test(chunk.facadeModuleId ?? ''))) take(name);
      const bytes = [...wanted].reduce((sum, name) => sum + gzipSync(chunks.get(name)!.code).length, 0);
      this.info(`initial script: ${(bytes / 1024).toFixed(1)} KB gzipped in ${wanted.size} chunks (target under 300 KB)`);
    },
  };
}

export default defineConfig({
  define: { 'import.meta.env.VITE_CLOUD_URL': JSON.stringify(build_setting('QM_CLOUD_URL')) },
  plugins: [initial_script_size(), engine_files()],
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
