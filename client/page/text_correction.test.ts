// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { set_text_correction } from './text_correction';

const ATTRIBUTES = ['spellcheck', 'autocorrect', 'autocapitalize'];
const OFF = { spellcheck: 'false', autocorrect: 'off', autocapitalize: 'off' };

function attributes(id: string) {
  const element = document.getElementById(id)!;
  return Object.fromEntries(ATTRIBUTES.map((name) => [name, element.getAttribute(name)]));
}

// Lets the mutation observer see what was added.
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

afterEach(() => {
  set_text_correction(true);
  document.body.innerHTML = '';
});

describe('set_text_correction', () => {
  it.each([
    ['<input id="f">', true],
    ['<input id="f" type="text">', true],
    ['<input id="f" type="Search">', true],
    ['<input id="f" type="email">', true],
    ['<input id="f" type="url">', true],
    ['<textarea id="f"></textarea>', true],
    ['<div id="f" contenteditable="true"></div>', true],
    ['<input id="f" type="password">', false],
    ['<input id="f" type="number">', false],
    ['<div id="f"></div>', false],
  ])('%s is switched off: %s', (html, affected) => {
    document.body.innerHTML = html;
    set_text_correction(false);
    expect(attributes('f')).toEqual(affected ? OFF : { spellcheck: null, autocorrect: null, autocapitalize: null });
  });

  it('also reaches fields drawn later, alone or inside other elements', async () => {
    set_text_correction(false);
    document.body.insertAdjacentHTML('beforeend', '<textarea id="alone"></textarea>');
    document.body.insertAdjacentHTML('beforeend', '<form><label><input id="nested"></label></form>');
    await settle();
    expect(attributes('alone')).toEqual(OFF);
    expect(attributes('nested')).toEqual(OFF);
  });

  it("restores each field's own values when switched back on, and stops watching", async () => {
    document.body.innerHTML = '<input id="own" spellcheck="true" autocapitalize="words"><input id="bare">';
    set_text_correction(false);
    set_text_correction(false);
    document.body.insertAdjacentHTML('beforeend', '<input id="later" autocorrect="on">');
    await settle();

    set_text_correction(true);
    expect(attributes('own')).toEqual({ spellcheck: 'true', autocorrect: null, autocapitalize: 'words' });
    expect(attributes('bare')).toEqual({ spellcheck: null, autocorrect: null, autocapitalize: null });
    expect(attributes('later')).toEqual({ spellcheck: null, autocorrect: 'on', autocapitalize: null });

    document.body.insertAdjacentHTML('beforeend', '<input id="after">');
    await settle();
    expect(attributes('after')).toEqual({ spellcheck: null, autocorrect: null, autocapitalize: null });
  });
});
