import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { NAVIGATION } from '../app/navigation/navigation_table';

const client = fileURLToPath(new URL('..', import.meta.url));
const catalogue_dir = join(client, 'i18n', 'catalogue');
const catalogues = Object.fromEntries(readdirSync(catalogue_dir).map((file) => [file.replace('.json', ''), JSON.parse(readFileSync(join(catalogue_dir, file), 'utf8')) as object]));
const namespaces = new Set(Object.keys(catalogues['en']!));

function sources(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return ['node_modules', 'dist', 'e2e', 'catalogue'].includes(entry.name) ? [] : sources(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

// Quoted texts shaped like a catalogue key ("namespace.name…") whose namespace the catalogue has.
function keys_in(text: string): string[] {
  return [...text.matchAll(/['"`]([a-z][A-Za-z0-9]*\.[A-Za-z0-9_.]+)['"`]/g)].map((match) => match[1]!).filter((key) => namespaces.has(key.split('.')[0]!) && !key.endsWith('.') && !key.startsWith('import.meta.'));
}

function resolves(catalogue: object, key: string): boolean {
  const path = key.split('.');
  const last = path.pop()!;
  let node: unknown = catalogue;
  for (const part of path) node = typeof node === 'object' && node !== null ? (node as Record<string, unknown>)[part] : undefined;
  if (typeof node !== 'object' || node === null) return false;
  const leaf = node as Record<string, unknown>;
  // A plural is addressed without its suffix.
  return typeof leaf[last] === 'string' || typeof leaf[`${last}_other`] === 'string';
}

const used = sources(client).flatMap((file) => keys_in(readFileSync(file, 'utf8')).map((key) => ({ key, file: relative(client, file) })));
const navigation = NAVIGATION.flatMap((section) => [section.title, ...section.blocks.flat().flatMap((entry) => [entry.label, ...(entry.heading ? [entry.heading] : [])])]);

describe('texts the screens ask for', () => {
  it.each(Object.keys(catalogues))('every navigation entry has a text in %s', (language) => {
    expect(navigation.filter((key) => !resolves(catalogues[language]!, key))).toEqual([]);
  });

  it.each(Object.keys(catalogues))('every key written in the code resolves in %s', (language) => {
    expect(used.filter(({ key }) => !resolves(catalogues[language]!, key))).toEqual([]);
  });
});
