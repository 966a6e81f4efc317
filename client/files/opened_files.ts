// Files the operating system handed to the desktop program, imported one after another.

// As the shell hands it over: the local server reads only a file whose ticket still matches it.
export interface OpenedFile {
  path: string;
  ticket: string;
}

export interface OpenedFileResult {
  collectionId: string;
  collectionName: string;
  importLogId?: string;
  status?: string;
}

export interface OpenedFilesDeps {
  take: () => Promise<OpenedFile[]>;
  open: (file: OpenedFile) => Promise<OpenedFileResult>;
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
      for (const file of await deps.take()) {
        try {
          deps.opened(await deps.open(file));
        } catch (error) {
          deps.failed(file.path, error);
        }
      }
    } finally {
      running = false;
    }
  };
}
