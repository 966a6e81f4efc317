const FIELDS = [
  'input:not([type])',
  'input[type="text" i]',
  'input[type="search" i]',
  'input[type="email" i]',
  'input[type="url" i]',
  'textarea',
  '[contenteditable]',
].join(', ');

const SWITCHED_OFF = { spellcheck: 'false', autocorrect: 'off', autocapitalize: 'off' } as const;
type Attribute = keyof typeof SWITCHED_OFF;

// Each field's own values, so that switching correction back on restores what the screen set.
const previous = new WeakMap<Element, Record<Attribute, string | null>>();
let watcher: MutationObserver | null = null;

function fields_in(node: Node): Element[] {
  if (!(node instanceof Element)) return [];
  const inside = [...node.querySelectorAll(FIELDS)];
  return node.matches(FIELDS) ? [node, ...inside] : inside;
}

function switch_off(field: Element): void {
  if (!previous.has(field)) {
    previous.set(field, {
      spellcheck: field.getAttribute('spellcheck'),
      autocorrect: field.getAttribute('autocorrect'),
      autocapitalize: field.getAttribute('autocapitalize'),
    });
  }
  for (const [name, value] of Object.entries(SWITCHED_OFF)) field.setAttribute(name, value);
}

function restore(field: Element): void {
  const saved = previous.get(field);
  if (!saved) return;
  previous.delete(field);
  for (const [name, value] of Object.entries(saved)) {
    if (value === null) field.removeAttribute(name);
    else field.setAttribute(name, value);
  }
}

// With correction off, every text field of the page — also those drawn later — gets
// spell-checking, auto-correction and auto-capitalisation switched off.
export function set_text_correction(enabled: boolean): void {
  if (enabled) {
    watcher?.disconnect();
    watcher = null;
    fields_in(document.documentElement).forEach(restore);
    return;
  }
  if (watcher) return;
  fields_in(document.documentElement).forEach(switch_off);
  watcher = new MutationObserver((records) => {
    for (const record of records) record.addedNodes.forEach((node) => fields_in(node).forEach(switch_off));
  });
  watcher.observe(document.documentElement, { childList: true, subtree: true });
}
