import { describe, expect, it } from 'vitest';
import ar from './catalogue/ar.json';
import ca from './catalogue/ca.json';
import en from './catalogue/en.json';
import es from './catalogue/es.json';
import eu from './catalogue/eu.json';
import pt from './catalogue/pt.json';
import ru from './catalogue/ru.json';
import zh from './catalogue/zh.json';

// Each leaf under its dotted key path, the way the screens address it.
function leaves(tree: object, prefix = ''): [string, unknown][] {
  return Object.entries(tree).flatMap(([key, value]: [string, unknown]): [string, unknown][] =>
    typeof value === 'object' && value !== null ? leaves(value, `${prefix}${key}.`) : [[`${prefix}${key}`, value]],
  );
}

function placeholders(text: unknown): string {
  return typeof text === 'string' ? [...new Set(text.match(/\{\{.*?\}\}/g))].sort().join(' ') : '';
}

const english = new Map(leaves(en));

const PLURAL = /_(zero|one|two|few|many|other)$/;
const plural_base = (path: string) => path.replace(PLURAL, '');
// Keys that English writes as a plural pair; every language carries its own set of forms for them.
const plural_bases = new Set([...english.keys()].filter((path) => path.endsWith('_other')).map(plural_base));

// The keys a language must have: the English ones, with each plural pair replaced by the forms i18next asks that language for.
function expected_keys(language: string): string[] {
  const forms = new Intl.PluralRules(language).resolvedOptions().pluralCategories;
  const keys = [...english.keys()].filter((path) => !plural_bases.has(plural_base(path)));
  for (const base of plural_bases) keys.push(...forms.map((form) => `${base}_${form}`));
  return keys.sort();
}

// A plural form may leave out the count ("1 game added.") but brings no placeholder English lacks.
function english_placeholders(path: string): Set<string> {
  const base = plural_base(path);
  const paths = plural_bases.has(base) ? [...english.keys()].filter((key) => plural_base(key) === base) : [path];
  return new Set(paths.flatMap((key) => placeholders(english.get(key)).split(' ').filter(Boolean)));
}

describe('message catalogue', () => {
  it.each(Object.entries({ ca, es, ru, eu, pt, zh, ar }))('%s has the English keys, texts and placeholders', (language, catalogue) => {
    const texts = new Map(leaves(catalogue));
    const entries = [...texts];

    // Soft checks, so one run lists every kind of fault at once.
    expect.soft([...texts.keys()].sort()).toEqual(expected_keys(language));
    expect.soft(entries.filter(([, text]) => typeof text !== 'string' || text.trim() === '').map(([path]) => path)).toEqual([]);
    expect.soft(
      entries
        .filter(([path, text]) => {
          const allowed = english_placeholders(path);
          const own = placeholders(text).split(' ').filter(Boolean);
          return plural_bases.has(plural_base(path)) ? own.some((p) => !allowed.has(p)) : placeholders(text) !== placeholders(english.get(path));
        })
        .map(([path, text]) => [path, placeholders(text), [...english_placeholders(path)].join(' ')]),
    ).toEqual([]);
  });
});
