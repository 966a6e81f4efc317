import { shell } from '../platform/desktop_shell';

type OpenWindow = Window['open'];

// The page's own window.open. The desktop replacement of window.open hands web addresses to
// open_external, so the last resort must not go through that replacement again.
let page_open: OpenWindow = (...args) => window.open(...args);

export function keep_page_open(open: OpenWindow): void {
  page_open = open;
}

// Opens an address outside the client: the user's default browser in the desktop shell,
// otherwise a new browser window that cannot reach back into this page.
export async function open_external(address: string): Promise<void> {
  const bridge = shell();
  if (bridge) {
    try {
      await bridge.invoke('open_external', { url: address });
      return;
    } catch (error) {
      console.error("No s'ha pogut obrir l'enllaç extern:", error);
    }
  }
  page_open(address, '_blank', 'noopener,noreferrer');
}
