// The desktop shell installs its command bridge on the page as `window.quillmateShell`.
export interface ShellBridge {
  // Runs a shell command; rejects with an error whose text contains "not found" for commands this shell lacks.
  // Downloads travel as raw bytes with the wanted file name (percent-encoded).
  invoke(command: string, args?: Record<string, unknown>, download?: { body: Uint8Array; filename: string }): Promise<unknown>;
  // Shell events ("local-backend-phase", "files-opened", "native-menu"); returns the unsubscribe function.
  listen(event: string, handler: (payload: unknown) => void): () => void;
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
