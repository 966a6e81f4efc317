import { shell } from '../platform/desktop_shell';
import { safe_file_name } from './file_names';

export interface SaveResult {
  status: 'saved' | 'cancelled' | 'shared' | 'unsupported' | 'error';
  filename: string;
  path?: string;
  message?: string;
  browser?: boolean;
}

export const SAVE_FILE_EVENT = 'qm:save-file';

// A shell that lacks a command says so in its error text.
const missing_command = (error: unknown) => /not found|not allowed|unknown/i.test(String(error instanceof Error ? error.message : error));

async function bytes_of(content: Blob | string): Promise<Uint8Array> {
  return typeof content === 'string' ? new TextEncoder().encode(content) : new Uint8Array(await content.arrayBuffer());
}

async function save(content: Blob | string, filename: string): Promise<SaveResult> {
  const bridge = shell();
  if (bridge) {
    const download = { body: await bytes_of(content), filename: encodeURIComponent(filename) };
    try {
      const path = await bridge.invoke('save_download_as', {}, download);
      return path === null ? { status: 'cancelled', filename } : { status: 'saved', filename, path: String(path) };
    } catch (error) {
      if (!missing_command(error)) return { status: 'error', filename, message: String((error as Error).message ?? error) };
    }
    try {
      return { status: 'saved', filename, path: String(await bridge.invoke('save_download', {}, download)) };
    } catch (error) {
      return missing_command(error) ? { status: 'unsupported', filename } : { status: 'error', filename, message: String((error as Error).message ?? error) };
    }
  }
  const blob = typeof content === 'string' ? new Blob([content], { type: 'text/plain;charset=utf-8' }) : content;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = filename;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  return { status: 'saved', filename, browser: true };
}

// Saves through the desktop's dialog or a browser download; the outcome is also announced for the notice area.
export async function save_file(content: Blob | string, wanted_name: string): Promise<SaveResult> {
  const filename = safe_file_name(wanted_name);
  let result: SaveResult;
  try {
    result = await save(content, filename);
  } catch (error) {
    result = { status: 'error', filename, message: error instanceof Error ? error.message : String(error) };
  }
  window.dispatchEvent(new CustomEvent<SaveResult>(SAVE_FILE_EVENT, { detail: result }));
  return result;
}
