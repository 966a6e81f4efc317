// The desktop shell installs its command bridge on the page as `window.quillmateShell`.
export interface ShellBridge {
  // Runs a shell command; rejects with an error whose text contains "not found" for commands this shell lacks.
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
}

declare global {
  interface Window {
    quillmateShell?: ShellBridge;
  }
}

export function in_desktop_shell(): boolean {
  return 'quillmateShell' in window;
}

export function shell(): ShellBridge | null {
  return window.quillmateShell ?? null;
}
