import { keep_page_open, open_external } from './open_external';

// True for a path of this site; "//host/…" is another site without a scheme.
function is_site_path(address: string): boolean {
  return address.startsWith('/') && !address.startsWith('//');
}

// Inside the desktop shell there is no browser around the page: web addresses go to the user's
// browser, and site paths that cannot open a window are followed inside the page.
export function install_window_open(win: Window): void {
  const page_open = win.open.bind(win);
  keep_page_open(page_open);
  win.open = (url?: string | URL, target?: string, features?: string) => {
    if (!url) return page_open(url, target, features);
    const address = String(url);
    if (/^https?:/i.test(address)) {
      void open_external(address);
      return null;
    }
    const opened = page_open(address, target, features);
    if (opened === null && is_site_path(address)) {
      win.history.pushState(null, '', address);
      win.dispatchEvent(new PopStateEvent('popstate', { state: null }));
    }
    return opened;
  };
}
