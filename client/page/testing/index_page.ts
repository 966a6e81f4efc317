import page from '../../index.html?raw';

const parsed = new DOMParser().parseFromString(page, 'text/html');

// Puts the page's markup into the test document; scripts set through innerHTML never run on their own.
export function load_index_page(): void {
  document.documentElement.removeAttribute('data-theme');
  document.documentElement.innerHTML = parsed.documentElement.innerHTML;
}

// Runs one of the page's inline scripts, found by its id, as the browser would at its place.
export function run_inline_script(id: string): void {
  const code = parsed.getElementById(id)?.textContent;
  if (!code) throw new Error(`index.html has no inline script #${id}`);
  new Function(code)();
}
