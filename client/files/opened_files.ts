// Files the operating system handed to the desktop program, imported one after another.
export interface OpenedFileResult {
  collectionId: string;
  collectionName: string;
  importLogId?: string;
  status?: string;
}

export interface OpenedFilesDeps {
  take: () => Promise<string[]>;
  open: (path: string) => Promise<OpenedFileResult>;
  opened: (result: OpenedFileResult) => void;
  failed: (path: string, error: unknown) => void;
}

// One pass at a time: a call while one runs is skipped, and its files wait in the shell for the next event.
export function create_opened_files_pass(deps: OpenedFilesDeps): () => Promise<void> {
  let running = false;
  return async () => {
    if (running) return;
    running = true;
    try {
      for (const path of await deps.take()) {
        try {
          deps.opened(await deps.open(path));
        } catch (error) {
          deps.failed(path, error);
        }
      }
    } finally {
      running = false;
    }
  };
}
