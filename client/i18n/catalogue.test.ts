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

describe('message catalogue', () => {
  it.each(Object.entries({ ca, es, ru, eu, pt, zh, ar }))('%s has the English keys, texts and placeholders', (_, catalogue) => {
    const texts = new Map(leaves(catalogue));
    const entries = [...texts];

    // Soft checks, so one run lists every kind of fault at once.
    expect.soft([...texts.keys()].sort()).toEqual([...english.keys()].sort());
    expect.soft(entries.filter(([, text]) => typeof text !== 'string' || text.trim() === '').map(([path]) => path)).toEqual([]);
    expect.soft(
      entries
        .filter(([path, text]) => english.has(path) && placeholders(text) !== placeholders(english.get(path)))
        .map(([path, text]) => [path, placeholders(text), placeholders(english.get(path))]),
    ).toEqual([]);
    // i18next picks `_other` for every count the language's `_one` does not cover.
    expect.soft([...texts.keys()].filter((path) => path.endsWith('_one') && !texts.has(`${path.slice(0, -'_one'.length)}_other`))).toEqual([]);
  });
});
