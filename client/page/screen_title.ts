import { shell } from '../platform/desktop_shell';

// The desktop shell draws no page title of its own, so the native window gets the same text.
export function set_screen_title(title?: string): void {
  document.title = title ? `${title} — Quillmate` : 'Quillmate';
  shell()
    ?.invoke('set_window_title', { title: document.title })
    .catch(() => {});
}
