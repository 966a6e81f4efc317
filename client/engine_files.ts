import { createReadStream, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';

// The browser engine: Stockfish's lite, single-threaded NNUE build. It needs no SharedArrayBuffer, so the
// page runs without cross-origin isolation. The loader finds its wasm beside itself by name.
const SOURCE = new URL('./node_modules/stockfish/', import.meta.url);
const FILES: Record<string, { from: string; type: string }> = {
  'stockfish.js': { from: 'bin/stockfish-19-lite-single.js', type: 'text/javascript' },
  'stockfish.wasm': { from: 'bin/stockfish-19-lite-single.wasm', type: 'application/wasm' },
  'Copying.txt': { from: 'Copying.txt', type: 'text/plain; charset=utf-8' },
};

const source_path = (name: string) => fileURLToPath(new URL(FILES[name]!.from, SOURCE));

// Copied into the build under sf/ (never into the sources), and served from node_modules by the dev server.
export function engine_files(): Plugin {
  return {
    name: 'engine-files',
    generateBundle() {
      for (const name of Object.keys(FILES)) this.emitFile({ type: 'asset', fileName: `sf/${name}`, source: readFileSync(source_path(name)) });
    },
    configureServer(server) {
      server.middlewares.use((request, response, next) => {
        const name = request.url?.split('?')[0]?.match(/^\/sf\/([^/]+)$/)?.[1];
        const file = name ? FILES[name] : undefined;
        if (!name || !file) return next();
        response.setHeader('Content-Type', file.type);
        createReadStream(source_path(name)).pipe(response);
      });
    },
  };
}
