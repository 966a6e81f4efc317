// The desktop shell installs its command bridge on the page as `window.quillmateShell`.
export function in_desktop_shell(): boolean {
  return 'quillmateShell' in window;
}
